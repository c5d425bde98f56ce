// Writes the fuzz targets' seeds: fuzzseeds CORPUS writes CORPUS/TARGET/NAME for every seed of
// Seeds.h (normally CORPUS is fuzz/corpus). Files of the same name are replaced; others stay.

#include "fuzz/seeds/Seeds.h"

#include "runtime/NativeStack.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace seeds {

// The result is a new vector, so the caller's bytes stay unchanged.
Bytes prefixed(std::initializer_list<std::uint8_t> head, const Bytes& bytes)
{
    Bytes out(head);
    out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

void require(const std::string& error, const std::string& what)
{
    // An empty error means success, so a writer's result can be passed in without testing it
    // first.
    if (error.empty()) return;
    std::fprintf(stderr, "fuzzseeds: %s: %s\n", what.c_str(), error.c_str());
    std::exit(1);
}

}  // namespace seeds

namespace {

bool writeSeed(const std::filesystem::path& corpus, const seeds::Seed& seed)
{
    const std::filesystem::path folder = corpus / seed.target;
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / seed.name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(seed.bytes.data()),
              static_cast<std::streamsize>(seed.bytes.size()));
    // A failed open leaves the stream in a failed state and turns the write into a no-op, so this
    // one test covers both.
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv)
{
    setNativeStackBase(__builtin_frame_address(0));
    if (argc != 2) {
        std::fputs("usage: fuzzseeds CORPUS\n", stderr);
        return 2;
    }
    seeds::SeedList list;
    seeds::addArchiveSeeds(list);
    seeds::addPngSeeds(list);
    seeds::addEngineSeeds(list);
    seeds::addDeviceSeeds(list);
    // Every seed is built in memory first, so a require that fails while the list is made ends the
    // program before this loop has written a file.
    for (const seeds::Seed& seed : list) {
        // The first failure ends the run; seeds written before it stay on disk.
        if (writeSeed(argv[1], seed)) continue;
        std::fprintf(stderr, "fuzzseeds: cannot write %s/%s\n", seed.target.c_str(),
                     seed.name.c_str());
        return 1;
    }
    std::printf("fuzzseeds: %zu seeds\n", list.size());
    return 0;
}
