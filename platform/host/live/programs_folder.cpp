// Choosing the programs' folder by the order of ChooseProgramsFolder, and the process's own
// view of its environment.
#include "platform/host/live/programs_folder.h"

#include <strings.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace taglines {
namespace {

namespace fs = std::filesystem;

constexpr char kCollectionName[] = "tags.dat";

// A variable that is set to something, else nullopt: an empty value counts as not set, as
// the base-directory conventions ask.
std::optional<std::string> NonEmpty(const FolderSources& sources, const char* name) {
  std::optional<std::string> value = sources.variable(name);
  if (value && value->empty()) value.reset();
  return value;
}

// The folders of the XDG data search path that may hold the collection, most personal first.
// Relative entries are invalid by the conventions, and ignored.
std::vector<fs::path> DataFolders(const FolderSources& sources) {
  std::vector<fs::path> folders;
  std::optional<std::string> home_data = NonEmpty(sources, "XDG_DATA_HOME");
  if (!home_data || !fs::path(*home_data).is_absolute()) {
    home_data.reset();
    if (const std::optional<std::string> home = NonEmpty(sources, "HOME")) {
      home_data = *home + "/.local/share";
    }
  }
  if (home_data) folders.push_back(fs::path(*home_data) / "taglines");
  const std::string data_dirs =
      NonEmpty(sources, "XDG_DATA_DIRS").value_or("/usr/local/share:/usr/share");
  size_t start = 0;
  while (start <= data_dirs.size()) {
    const size_t end = std::min(data_dirs.find(':', start), data_dirs.size());
    const fs::path folder = data_dirs.substr(start, end - start);
    if (folder.is_absolute()) folders.push_back(folder / "taglines");
    start = end + 1;
  }
  if (sources.installed_collection) {
    fs::path installed = sources.installed_collection();
    if (!installed.empty()) folders.push_back(std::move(installed));
  }
  return folders;
}

bool IsReadableFolder(const fs::path& folder) {
  std::error_code error;
  return fs::is_directory(folder, error) && access(folder.c_str(), R_OK | X_OK) == 0;
}

bool IsCollectionFile(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  return fs::exists(status) && !fs::is_directory(status);
}

}  // namespace

bool HoldsCollection(const fs::path& folder) {
  return CollectionIn(folder).has_value();
}

std::optional<fs::path> CollectionIn(const fs::path& folder) {
  // The exact name first: a folder that may be entered but not listed still holds it.
  if (IsCollectionFile(folder / kCollectionName)) return folder / kCollectionName;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (strcasecmp(name.c_str(), kCollectionName) == 0 && IsCollectionFile(entry->path())) {
      return entry->path();
    }
  }
  return std::nullopt;
}

ProgramsFolder ChooseProgramsFolder(const FolderSources& sources) {
  ProgramsFolder chosen;
  if (const std::optional<std::string> own = NonEmpty(sources, "TAGLINES_DIR")) {
    chosen.folder = *own;
    chosen.looked_in = {chosen.folder};
    if (!IsReadableFolder(chosen.folder)) {
      chosen.problem = "TAGLINES_DIR=" + *own + " is not a folder that can be read";
    } else {
      chosen.holds_collection = HoldsCollection(chosen.folder);
    }
    return chosen;
  }
  // The working directory first, and alone when it holds one: the usual start, kept cheap.
  const auto holds_one = [&chosen](const fs::path& folder) {
    fs::path normal = folder.lexically_normal();
    if (std::find(chosen.looked_in.begin(), chosen.looked_in.end(), normal) !=
        chosen.looked_in.end()) {
      return false;
    }
    chosen.looked_in.push_back(std::move(normal));
    if (!HoldsCollection(folder)) return false;
    chosen.folder = folder;
    chosen.holds_collection = true;
    return true;
  };
  if (holds_one(sources.working_directory)) return chosen;
  for (const fs::path& folder : DataFolders(sources)) {
    if (holds_one(folder)) return chosen;
  }
  chosen.folder = sources.working_directory;
  return chosen;
}

FolderSources ThisProcessFolderSources() {
  FolderSources sources;
  sources.variable = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
  std::error_code error;
  sources.working_directory = fs::current_path(error);
  sources.installed_collection = [] {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error) return fs::path();
    return (executable.parent_path().parent_path() / "share" / "taglines").lexically_normal();
  };
  return sources;
}

}  // namespace taglines
