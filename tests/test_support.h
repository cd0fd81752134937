// Helpers shared by the tests: a scratch folder that is the current directory while a test
// runs, with a sim host installed, ways to build collection files, reading back a file a
// program wrote, and running a shell command.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

// The sanitizers' settings of the test run (LSAN_OPTIONS with its suppressions, say) as
// NAME=value entries: a program a test starts in an environment of its own still needs them,
// or a sanitizer build reports what the suppressions exist to pass over.
inline std::vector<std::string> SanitizerSettings() {
  std::vector<std::string> settings;
  for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
    if (const char* value = std::getenv(name)) settings.push_back(std::string(name) + "=" + value);
  }
  return settings;
}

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

// What a shell command wrote to its standard output, and its exit code (-1 when it did not
// exit normally).
struct CommandRun {
  int exit_code = -1;
  std::string output;
};
inline CommandRun RunCommand(const std::string& command) {
  CommandRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char chunk[512];
  size_t got;
  while ((got = fread(chunk, 1, sizeof chunk, pipe)) > 0) run.output.append(chunk, got);
  const int status = pclose(pipe);
  if (WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
  return run;
}

}  // namespace taglines::test
