// The system calls behind a whole-file write (whole_file.h), one file of each system's: what a
// path names, a new file beside it, and the step that gives the new file the old one's name.
// The rules of what is refused and what the messages say are whole_file.cpp's, shared.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tools/common/whole_file.h"

namespace taglines::tools::system {

// "path: why", the one form of a write's failure.
std::runtime_error Failure(const std::string& path, const std::string& why);

// The file a write replaces or creates.
struct Target {
  std::string path;  // the file itself: on POSIX with every symbolic link followed
  bool exists = false;
  // What a replacing file keeps of the old one, where the system has it there (POSIX).
  uint32_t mode = 0, owner = 0, group = 0;
};

// The plain file `path` names; throws Failure for anything a new file must not take the place
// of, or that another program holds open (Windows), each "...; left as it is".
Target Resolve(const std::string& path);

// How a step went.
struct Outcome {
  enum Kind : uint8_t { Done, Exists, OwnerRefused, Failed } kind = Done;
  std::string why;  // for Failed, the system's words
};

// A new file, open for writing.
struct NewFile {
  std::string path;
  intptr_t handle = -1;
};

// A new file of a unique name made from `pattern` (its last six characters "XXXXXX" replaced);
// throws Failure(`for_path`, "cannot make a file in FOLDER: why").
NewFile MakeNewFile(std::string pattern, const std::string& folder, const std::string& for_path);
// Gives `file` what it keeps of `target`, writes `bytes`, syncs and closes it (closed whatever
// the outcome).
Outcome Fill(NewFile& file, const Target& target, std::string_view bytes);
// Gives `file` the name of `target`: replacing what is there, or only while nothing is.
Outcome TakeName(const NewFile& file, const Target& target, ExistingFile existing);
// Removes the new file after a failure.
void Discard(const NewFile& file);
// Makes the new name in `folder` last (where the system needs telling).
void SyncFolder(const std::string& folder);

// Holds back what would end the tool (signals, a console's Ctrl+C) for as long as it lives,
// acting on it afterwards: either would leave the new file behind.
class EndingHeld {
 public:
  EndingHeld();
  ~EndingHeld();
  EndingHeld(const EndingHeld&) = delete;
  EndingHeld& operator=(const EndingHeld&) = delete;

 private:
  struct Saved;  // the system's own record of what was there before
  std::unique_ptr<Saved> saved_;
};

}  // namespace taglines::tools::system
