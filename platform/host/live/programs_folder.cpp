// Choosing the programs' folder by the order of ChooseProgramsFolder, on the C library's file
// calls; the places and path rules of each system are in system_places_*.cpp.
#include "platform/host/live/programs_folder.h"
#include "platform/host/live/system_places.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace taglines {
namespace {

using places::IsAbsolute;
using places::IsSeparator;
using places::Joined;
using places::kSeparator;
using places::NonEmpty;

// What a folder's data file is: the one the programs open as a file, if there is one, and
// "PATH: why" for the first that is there but cannot be read, which the programs would fail on.
struct CollectionLook {
  std::optional<std::string> file;
  std::string unreadable;
};

// Whether `path` (of `status`, through links) is a file the programs open as their
// collection; then `look` takes it, with its own reason if it cannot be read, else only the
// first reason met. A file nobody may read is refused as the machine's DOS refuses it, even
// to a user whom the system lets read everything.
bool TakeIfCollection(const std::string& path, const struct stat& status, CollectionLook& look) {
  if (S_ISDIR(status.st_mode)) {
    if (look.unreadable.empty()) look.unreadable = path + ": is a folder";
    return false;
  }
  look.file = path;
  look.unreadable.clear();
  if (access(path.c_str(), R_OK) != 0) {
    look.unreadable = path + ": " + std::strerror(errno);
  } else if ((status.st_mode & 0444) == 0) {
    look.unreadable = path + ": " + std::strerror(EACCES);
  }
  return true;
}

CollectionLook LookForCollection(const std::string& folder, const std::string& data_file) {
  CollectionLook look;
  // The exact name first: a folder that may be entered but not listed still holds it.
  const std::string exact = Joined(folder, data_file);
  struct stat status;
  if (stat(exact.c_str(), &status) == 0) {
    if (TakeIfCollection(exact, status, look)) return look;
  } else if (errno != ENOENT && errno != ENOTDIR) {
    look.unreadable = exact + ": " + std::strerror(errno);  // a loop of links, say
  }
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(folder.c_str()), closedir);
  if (listing == nullptr) return look;
  while (const dirent* entry = readdir(listing.get())) {
    if (strcasecmp(entry->d_name, data_file.c_str()) != 0) continue;
    const std::string path = Joined(folder, entry->d_name);
    if (stat(path.c_str(), &status) != 0) {
      // Named in the listing but not to be reached: a link to nothing, or in a loop.
      if (look.unreadable.empty()) look.unreadable = path + ": " + std::strerror(errno);
    } else if (TakeIfCollection(path, status, look)) {
      return look;
    }
  }
  return look;
}

}  // namespace

std::string LexicallyNormal(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start < path.size()) {
    size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    const std::string part = path.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty() && parts.back() != "..") {
        parts.pop_back();
      } else if (!IsAbsolute(path)) {
        parts.push_back(part);  // above a relative start: kept; above the root: nothing
      }
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string normal = !path.empty() && IsSeparator(path.front()) ? std::string(1, kSeparator) : "";
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) normal += kSeparator;
    normal += parts[i];
  }
  return normal.empty() ? "." : normal;
}

std::optional<std::string> CollectionIn(const std::string& folder, std::string_view data_file) {
  return LookForCollection(folder, std::string(data_file)).file;
}

ProgramsFolder ChooseProgramsFolder(const FolderSources& sources, std::string_view data_file) {
  const std::string name(data_file);  // strcasecmp wants it ended by a zero
  ProgramsFolder chosen;
  if (const std::optional<std::string> own = NonEmpty(sources, "TAGLINES_DIR")) {
    chosen.folder = *own;
    chosen.looked_in = {chosen.folder};
    if (!places::IsReadableFolder(chosen.folder)) {
      chosen.problem = "TAGLINES_DIR=" + *own + " is not a folder that can be read";
    } else {
      CollectionLook look = LookForCollection(chosen.folder, name);
      chosen.holds_collection = look.file.has_value();
      chosen.unreadable = std::move(look.unreadable);
    }
    return chosen;
  }
  // The working directory first, and alone when it holds one: the usual start, kept cheap.
  const auto holds_one = [&chosen, &name](const std::string& folder) {
    std::string normal = LexicallyNormal(folder);
    if (std::find(chosen.looked_in.begin(), chosen.looked_in.end(), normal) !=
        chosen.looked_in.end()) {
      return false;
    }
    chosen.looked_in.push_back(std::move(normal));
    CollectionLook look = LookForCollection(folder, name);
    // An unreadable one that is not a file (a folder of that name) does not stop the search;
    // when nothing after it does either, it is what the programs are told of.
    if (chosen.unreadable.empty() || look.file) chosen.unreadable = std::move(look.unreadable);
    if (!look.file) return false;
    chosen.folder = folder;
    chosen.holds_collection = true;
    return true;
  };
  if (holds_one(sources.working_directory)) return chosen;
  for (const std::string& folder : places::DataFolders(sources)) {
    if (holds_one(folder)) return chosen;
  }
  chosen.folder = sources.working_directory;
  return chosen;
}

}  // namespace taglines
