// Writing a tool's output so that what is there is kept: a build step's output or a user's
// collection is either as it was or complete, a symbolic link stays a link to the file it
// names, and nothing that is not a plain file (a device, a FIFO, a folder) is ever replaced.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace taglines::tools {

// What happens to a file already at the path written to.
enum class ExistingFile : uint8_t {
  Refuse,   // the write fails; decided as the new file takes its name, so that of two writers
            // racing for one name only one succeeds
  Replace,  // the new contents replace the old, keeping its mode and owner
};

// The write was refused because something is already at the path (ExistingFile::Refuse).
class FileExistsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes `bytes` to a new file beside the file `path` names (through symbolic links) and
// renames it onto that file. A replaced file keeps its mode and owner; a new one gets the
// mode open() would give it. Throws std::runtime_error ("PATH: reason"), leaving every file
// as it was and no temporary file, when `path` is not a plain file (a device, FIFO, socket or
// folder), is a broken link or a loop of links, has other hard links (which a new file would
// part from it), has an owner this process cannot give a new file, or cannot be written; and
// FileExistsError when something is at `path` and `existing` is Refuse.
void WriteWholeFile(const std::string& path, std::string_view bytes,
                    ExistingFile existing = ExistingFile::Replace);

// Throws as WriteWholeFile(`path`, ..., `existing`) would for what is at `path` now, writing
// nothing: for a tool to refuse its output before it does its work.
void CheckWholeFileTarget(const std::string& path, ExistingFile existing);

// Removes `path` when it is a plain file (not a link): what a failed build step leaves, taken
// away so that no later step builds on it, without touching a link, a device or a folder.
void RemoveStaleOutput(const std::string& path);

}  // namespace taglines::tools
