// Scratch folders for tests: the files a program finds in its current directory.
#pragma once

#include <filesystem>
#include <string>

namespace taglines::sim {

// A fresh folder under the system's temporary folder, removed again on destruction.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes `bytes` to the file `name` in the folder.
  void Write(const std::string& name, const std::string& bytes) const;

 private:
  std::filesystem::path path_;
};

}  // namespace taglines::sim
