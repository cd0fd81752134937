// A real binary started as a user's shell would start it, but with only the environment a
// test gives it and every signal at its default, for tests that signal a program, time its
// end or look at its children.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace taglines::test {

struct SpawnOptions {
  std::string directory;  // its current directory
  // NAME=value: all it gets (PATH included), but for the sanitizers' settings of the test run
  std::vector<std::string> environment;
  std::vector<std::string> arguments;  // after the program name
  std::string output_file;             // standard output and error; /dev/null when empty
  std::vector<int> blocked_signals;    // the signal mask it starts with; empty when none
};

class SpawnedProgram {
 public:
  SpawnedProgram(const std::string& binary, const SpawnOptions& options);
  ~SpawnedProgram();  // kills it if it still runs
  SpawnedProgram(const SpawnedProgram&) = delete;
  SpawnedProgram& operator=(const SpawnedProgram&) = delete;

  pid_t pid() const { return pid_; }
  // Its wait status once it has ended, waiting up to `seconds`; nullopt while it runs.
  std::optional<int> WaitForStatus(double seconds);

 private:
  pid_t pid_ = -1;
};

// The wait status `status` in words ("exit 0", "signal 15"), for failure messages.
std::string DescribeStatus(int status);

}  // namespace taglines::test
