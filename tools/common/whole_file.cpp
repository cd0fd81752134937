// The rules of a whole-file write, the same on every system: the path is first resolved to the
// plain file it names; the new contents go into a new file in that file's folder (a rename
// cannot cross file systems), are synced, and take the file's name in one step, which fails
// when the name was taken meanwhile and Refuse was asked. What would end the tool waits while
// the new file exists, so that a Ctrl+C leaves no stray file behind. The system calls are in
// whole_file_posix.cpp and whole_file_windows.cpp.
#include "tools/common/whole_file.h"

#include <filesystem>

#include "tools/common/file_system.h"

namespace taglines::tools {

namespace system {

std::runtime_error Failure(const std::string& path, const std::string& why) {
  return std::runtime_error(path + ": " + why);
}

}  // namespace system

namespace {

// The plain file `path` names, when a write under `existing` may go there.
system::Target TargetOfWrite(const std::string& path, ExistingFile existing) {
  if (path.empty()) throw std::runtime_error("an empty file name");
  system::Target target = system::Resolve(path);
  if (target.exists && existing == ExistingFile::Refuse) {
    throw FileExistsError(path + ": exists already");
  }
  return target;
}

}  // namespace

void CheckWholeFileTarget(const std::string& path, ExistingFile existing) {
  TargetOfWrite(path, existing);
}

void WriteWholeFile(const std::string& path, std::string_view bytes, ExistingFile existing) {
  const system::Target target = TargetOfWrite(path, existing);
  const std::filesystem::path file_path(target.path);
  const std::string folder = file_path.has_parent_path() ? file_path.parent_path().string() : ".";
  std::string hidden = ".";  // appended, not "." + name, which GCC 12 misreads (-Wrestrict)
  hidden += file_path.filename().string();
  hidden += ".XXXXXX";

  const system::EndingHeld held;
  system::NewFile file =
      system::MakeNewFile((std::filesystem::path(folder) / hidden).string(), folder, path);
  system::Outcome outcome = system::Fill(file, target, bytes);
  if (outcome.kind == system::Outcome::Done) outcome = system::TakeName(file, target, existing);
  switch (outcome.kind) {
    case system::Outcome::Done:
      system::SyncFolder(folder);
      return;
    case system::Outcome::Exists:
      system::Discard(file);
      throw FileExistsError(path + ": exists already");
    case system::Outcome::OwnerRefused:
      system::Discard(file);
      throw system::Failure(
          path, "belongs to another user or group, which a new file cannot keep; left as it is");
    case system::Outcome::Failed:
      break;
  }
  system::Discard(file);
  throw system::Failure(path, outcome.why);
}

}  // namespace taglines::tools
