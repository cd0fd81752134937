// What the live layer leaves to each system (system_places_posix.cpp,
// system_places_windows.cpp): its rules for paths, the personal and installed places of the
// collection, and how it tells its user what the host answers itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/live/programs_folder.h"

namespace taglines::places {

// What this system writes between a folder and a name in it.
extern const char kSeparator;
// Whether `c` parts a path here ('/', and on Windows '\' as well).
bool IsSeparator(char c);
// Whether `path` names a folder from the root (on Windows from a drive or a server).
bool IsAbsolute(const std::string& path);

// `name` in `folder`.
inline std::string Joined(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (!path.empty() && !IsSeparator(path.back())) path += kSeparator;
  return path.append(name);
}

// A variable that is set to something, else nullopt: an empty value counts as not set, as
// the base-directory conventions ask.
inline std::optional<std::string> NonEmpty(const FolderSources& sources, const char* name) {
  std::optional<std::string> value = sources.variable(name);
  if (value && value->empty()) value.reset();
  return value;
}

// The folders after the working directory that may hold the collection, most personal first,
// ending with the installed collection's (when `sources` knows it).
std::vector<std::string> DataFolders(const FolderSources& sources);

// Whether `folder` is a folder whose files may be looked up and listed.
bool IsReadableFolder(const std::string& folder);

// The end of --help's sentence "The collection is the first tags.dat found in ...".
extern const std::string_view kCollectionPlaces;

// Gives the answer to --help or --version to whoever started the program.
void ShowOwnAnswer(std::string_view text);

}  // namespace taglines::places
