#pragma once

#include <string>
#include <string_view>
#include <vector>

// Where the game's files live on a desktop, in place of the handset's program-files folder.
namespace folders {

// $CARDORIA_HOME when set, else $XDG_DATA_HOME/cardoria, else HOME/.local/share/cardoria,
// where HOME is $HOME when set, else the user's home in the password database; made with its
// parents when missing. "" when none of them gives a folder (no CARDORIA_HOME, XDG_DATA_HOME
// nor HOME, and no home in the password database): the program cannot start then. The
// record stores and the log live there. Read from the environment at every call, so a test
// can point it elsewhere.
std::string installFolder();

// A folder that may hold "data.bar", with the words that name it for the player
// ("beside the program").
struct ArchivePlace {
    const char* role;
    std::string folder;
};

// The folders archivePath looks in, in its order: the installation folder, the program's
// own folder, the build tree's content folder and the install prefix's share/cardoria.
std::vector<ArchivePlace> archivePlaces();

// The "data.bar" to read: the first of archivePlaces() that holds one as a regular file;
// "" when none does.
std::string archivePath();

// The sentence saying that no place holds "data.bar", naming each place looked in.
std::string missingArchiveSentence();

// A private folder for temporary sound files: made (mkdtemp) at the first call, removed with
// what it holds when the program exits.
const std::string& temporaryFolder();

// A path in the handset's form as a host path: backslashes become slashes, and a path that
// starts with "\temp\" leads into the temporary folder.
std::string hostPath(std::string_view handsetPath);

}  // namespace folders
