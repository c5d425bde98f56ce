// The archive command:
//   bar create ARCHIVE FOLDER    every file below FOLDER, named by its path relative to FOLDER
//                                with '/' separators, in sorted order
//   bar create ARCHIVE FILE...   the files, each named by its file name
//   bar list ARCHIVE             one line per entry: the name, a tab, the size in bytes
//   bar extract ARCHIVE FOLDER   every entry into FOLDER; names that would leave it are refused
// Errors give one line on standard error and exit status 1 (2 for a bad command line); a
// refused archive or extraction writes nothing.

#include "tools/archive/ArchiveReader.h"
#include "tools/archive/ArchiveWriter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A failure of the command, carrying its one-line message.
struct Failure {
    std::string message;
};

std::vector<std::uint8_t> contentOf(const fs::path& path)
{
    std::vector<std::uint8_t> bytes;
    if (!archive::readFile(path.string(), bytes)) throw Failure{path.string() + ": cannot read"};
    return bytes;
}

// The archive being written is left out when it lies below the folder.
std::vector<archive::ArchiveEntry> entriesOfFolder(const fs::path& folder, const fs::path& archive)
{
    std::vector<fs::path> files;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        std::error_code error;
        if (item.is_regular_file() && !fs::equivalent(item.path(), archive, error)) {
            files.push_back(item.path());
        }
    }
    std::vector<archive::ArchiveEntry> entries;
    for (const fs::path& file : files) {
        entries.push_back({file.lexically_relative(folder).generic_string(), contentOf(file)});
    }
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    return entries;
}

std::vector<archive::ArchiveEntry> entriesOfFiles(const std::vector<std::string>& files)
{
    std::vector<archive::ArchiveEntry> entries;
    for (const std::string& file : files) {
        if (!fs::is_regular_file(file)) throw Failure{file + ": no such file"};
        entries.push_back({fs::path(file).filename().string(), contentOf(file)});
    }
    return entries;
}

std::string foldedAscii(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return folded;
}

// The game finds names without regard to ASCII case: a second name that differs only in case
// could never be found.
void refuseCaseTwins(const std::vector<archive::ArchiveEntry>& entries)
{
    std::set<std::string> seen;
    for (const archive::ArchiveEntry& entry : entries) {
        if (!seen.insert(foldedAscii(entry.name)).second) {
            throw Failure{"entry \"" + entry.name + "\": another entry has the same name"};
        }
    }
}

void create(const std::string& archivePath, const std::vector<std::string>& sources)
{
    const bool fromFolder = sources.size() == 1 && fs::is_directory(sources.front());
    const auto entries =
        fromFolder ? entriesOfFolder(sources.front(), archivePath) : entriesOfFiles(sources);
    refuseCaseTwins(entries);
    if (std::string error = archive::writeArchive(archivePath, entries); !error.empty()) {
        throw Failure{archivePath + ": " + error};
    }
}

// The archive's bytes and its sound index; a damaged index is a failure.
archive::ArchiveIndex readArchive(const std::string& archivePath, std::vector<std::uint8_t>& bytes)
{
    if (!archive::readFile(archivePath, bytes)) throw Failure{archivePath + ": cannot read"};
    archive::ArchiveIndex index = archive::readIndex(bytes);
    if (!index.error.empty()) throw Failure{archivePath + ": " + index.error};
    return index;
}

void list(const std::string& archivePath)
{
    std::vector<std::uint8_t> bytes;
    for (const archive::IndexEntry& entry : readArchive(archivePath, bytes).entries) {
        std::printf("%s\t%d\n", entry.name.c_str(), entry.size);
    }
}

// A relative path of non-empty parts, none "." or "..", with no NUL: it stays inside any
// folder it is put below.
bool staysInside(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) {
        return false;
    }
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

void writeEntry(const fs::path& folder, const fs::path& target,
                const std::vector<std::uint8_t>& data)
{
    fs::create_directories(target.parent_path());
    // A link already in the folder could lead a write outside it.
    const fs::path parent = fs::canonical(target.parent_path());
    const auto [end, ignored] =
        std::mismatch(folder.begin(), folder.end(), parent.begin(), parent.end());
    if (end != folder.end() || fs::is_symlink(target)) {
        throw Failure{target.string() + ": a link would lead outside " + folder.string()};
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()),
              static_cast<std::streamsize>(data.size()));
    out.close();
    if (!out) throw Failure{target.string() + ": cannot write"};
}

void extract(const std::string& archivePath, const std::string& folderPath)
{
    std::vector<std::uint8_t> bytes;
    const archive::ArchiveIndex index = readArchive(archivePath, bytes);
    for (const archive::IndexEntry& entry : index.entries) {
        if (!staysInside(entry.name)) {
            throw Failure{archivePath + ": entry \"" + entry.name + "\" would leave " + folderPath};
        }
    }
    fs::create_directories(folderPath);
    const fs::path folder = fs::canonical(folderPath);
    for (const archive::IndexEntry& entry : index.entries) {
        writeEntry(folder, folder / entry.name, archive::entryData(bytes, entry));
    }
}

int usage()
{
    std::fputs(
        "usage: bar create ARCHIVE FOLDER | bar create ARCHIVE FILE... | "
        "bar list ARCHIVE | bar extract ARCHIVE FOLDER\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::string command = args.empty() ? "" : args[0];
    try {
        if (command == "create" && args.size() >= 3) {
            create(args[1], {args.begin() + 2, args.end()});
        } else if (command == "list" && args.size() == 2) {
            list(args[1]);
        } else if (command == "extract" && args.size() == 3) {
            extract(args[1], args[2]);
        } else {
            return usage();
        }
    } catch (const Failure& failure) {
        std::fprintf(stderr, "bar: %s\n", failure.message.c_str());
        return 1;
    } catch (const fs::filesystem_error& error) {
        std::fprintf(stderr, "bar: %s\n", error.what());
        return 1;
    }
    return 0;
}
