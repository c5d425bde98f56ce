#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The seeds of the fuzz targets, made by the project's own writers so that each target starts
// from inputs that reach its deep paths. Each function adds its targets' seeds to the list;
// Main.cpp writes them as CORPUS/TARGET/NAME.
namespace seeds {

using Bytes = std::vector<std::uint8_t>;

struct Seed {
    std::string target;  // the fuzz target's name, FuzzSomething
    std::string name;
    Bytes bytes;
};

using SeedList = std::vector<Seed>;

// The bytes with the given leading bytes before them (the targets' stress and layout bytes).
Bytes prefixed(std::initializer_list<std::uint8_t> head, const Bytes& bytes);
Bytes bytesOf(const std::string& text);
// A writer's refusal of a seed's data is a fault in the seed program: it stops with the error.
void require(const std::string& error, const std::string& what);

// The archive's index (device and tool readers), app.jad, the string constants and the
// DataInputStream programs over the files they read.
void addArchiveSeeds(SeedList& seeds);
// PNG files of every colour type and bit depth, plain and interlaced, with and without tRNS.
void addPngSeeds(SeedList& seeds);
// Typed arrays, resource packs, text packs and character maps with texts.
void addEngineSeeds(SeedList& seeds);
// Record stores written by the device's RecordStore, and MIDI and AMR files.
void addDeviceSeeds(SeedList& seeds);

}  // namespace seeds
