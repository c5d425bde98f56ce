#pragma once

#include <cstdint>
#include <string>

class String;

// The file names of the record stores, in the handset's form: a host folder followed by a
// name part built from string constants and the caller's names.
//
// The name part is everything after the folder. Only there are the characters '/', ':', '*',
// '?', '<', '>', '|' (and '\\' and NUL, which would leave the folder or end the C path) of the
// caller's names replaced with '_', a name made only of dots replaced the same way, and the
// ASCII letters lower-cased; the folder stays as the host gave it. The characters are judged
// by their low byte, which is what the C path takes.
struct StorePath {
    String* path = nullptr;         // null when there was no room
    std::int32_t folderLength = 0;  // the units of path that are the host folder
};

// The index file of the store: with a vendor and a suite that are both non-empty,
// folder + c43 + vendor + c43 + suite + c43 + c44 + name + c45; else folder + c43 + c44 +
// name + c45 (cN: string constant N). The desktop has one folder in place of the handset's
// installation and program-files folders: the installation folder. The store makes the
// vendor and suite folders at its first write.
StorePath indexFilePath(String* name, String* vendor, String* suite);

// What the file of record id adds to the index path: c48 + id in decimal + c45, lower-cased,
// one byte per character.
std::string recordFileSuffix(std::int32_t id);

// The host path of the index file path + suffix: the folder as it is, the name part mapped
// from the handset's form (backslashes become slashes). Needs no allocation of the runtime.
std::string hostPathOf(const String* path, std::int32_t folderLength,
                       const std::string& suffix = "");
