// The folder the programs see as their current directory, as an emulator maps a drive: the
// programs keep looking for their files where DOS and Windows looked, in the current
// directory, and the host chooses what that is, by where their data file (their collection,
// named by the program) is, so that a program started from a launcher or the home folder
// still finds a collection.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace taglines {

// What the choice depends on, so that it can be made for any environment.
struct FolderSources {
  // The value of an environment variable, or nullopt when it is not set.
  std::function<std::optional<std::string>(const char* name)> variable;
  std::string working_directory;
  // Where the collection installed with the program lives (share/taglines beside its bin),
  // or empty when that is not known; asked only when no folder before it holds a collection,
  // since finding the executable costs a program's start more than the rest of the choice.
  std::function<std::string()> installed_collection;
};

// Folders are plain strings rather than std::filesystem paths: linequote's start-up must not
// pay for the stream and locale start-up code that std::filesystem links with it.
struct ProgramsFolder {
  std::string folder;  // the programs' current directory
  bool holds_collection = false;
  std::vector<std::string> looked_in;  // every folder tried, in order, lexically normal
  std::string problem;                 // not empty when TAGLINES_DIR is set to something unusable
  // "PATH: why" for a data file that the programs would fail to read: the chosen folder's, or
  // when none was chosen for one, the first met that is not a file (a folder of that name, a
  // link to nothing); empty when there is none.
  std::string unreadable;
};

// The first of: TAGLINES_DIR when set; the working directory if it holds a collection;
// $XDG_DATA_HOME/taglines (default ~/.local/share/taglines) if it holds one; each folder of
// $XDG_DATA_DIRS (default /usr/local/share:/usr/share) + /taglines that holds one; the
// installed collection's folder if it holds one; else the working directory. A folder holds a
// collection when its `data_file` (a plain name: ProgramInfo::data_file) is a file, readable or
// not.
ProgramsFolder ChooseProgramsFolder(const FolderSources& sources, std::string_view data_file);

// The path of the `data_file` in `folder`, in any letter case and not a folder itself, spelt
// as the folder spells it, or nullopt.
std::optional<std::string> CollectionIn(const std::string& folder, std::string_view data_file);

// `path` with empty and "." parts dropped and each ".." taking away the part before it,
// without asking the file system (so a link is not followed); "." when nothing is left.
std::string LexicallyNormal(const std::string& path);

// The sources as this process sees them: its environment, working directory and executable.
FolderSources ThisProcessFolderSources();

}  // namespace taglines
