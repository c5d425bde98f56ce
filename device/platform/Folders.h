#pragma once

#include <string>
#include <string_view>

// Where the game's files live on a desktop, in place of the handset's program-files folder.
namespace folders {

// $CARDORIA_HOME when set, else $XDG_DATA_HOME/cardoria, else $HOME/.local/share/cardoria;
// made with its parents when missing. The record stores and the log live there. Read from
// the environment at every call, so a test can point it elsewhere.
std::string installFolder();

// The "data.bar" to read: the installation folder's when it holds one, else the default
// archive that the build made, else the installed one; "" when there is none.
std::string archivePath();

// A private folder for temporary sound files: made (mkdtemp) at the first call, removed with
// what it holds when the program exits.
const std::string& temporaryFolder();

// A path in the handset's form as a host path: backslashes become slashes, and a path that
// starts with "\temp\" leads into the temporary folder.
std::string hostPath(std::string_view handsetPath);

}  // namespace folders
