// Helpers shared by the tests: a scratch folder that is the current directory while a test
// runs, with a sim host installed, ways to build collection files, and reading back a file a
// program wrote.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/host/sim/sim_host.h"

namespace taglines::test {

// Makes a scratch folder the current directory for the lifetime of the object.
class InScratchDirectory {
 public:
  InScratchDirectory() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(scratch_.path());
  }
  ~InScratchDirectory() { std::filesystem::current_path(previous_); }

  const sim::ScratchDirectory& scratch() const { return scratch_; }

 private:
  sim::ScratchDirectory scratch_;
  std::filesystem::path previous_;
};

// `count` lines "quote 1", "quote 2", ... each ended by CR LF.
inline std::string NumberedLines(int count) {
  std::string file;
  for (int i = 1; i <= count; ++i) file += "quote " + std::to_string(i) + "\r\n";
  return file;
}

// The bytes of the file at `path`; empty when there is none or it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace taglines::test
