// Runs a real binary under a pseudo-terminal and collects every byte it writes there, for
// end-to-end tests and whole-process benchmarks.
#pragma once

#include <string>
#include <vector>

namespace taglines::test {

struct PtyRun {
  std::string terminal;  // bytes that reached the terminal, exactly as written
  int exit_code = -1;    // -1 when the program did not exit normally
};

struct PtyOptions {
  std::string directory;                 // current directory of the program
  std::vector<std::string> environment;  // NAME=value entries added to a minimal environment
  std::string standard_output_file;      // when set, standard output goes to this file
  unsigned short rows = 25, columns = 80;
};

// Runs `binary` on a fresh raw pseudo-terminal (no output translation) as its controlling
// terminal and returns what it wrote there and how it ended.
PtyRun RunUnderPty(const std::string& binary, const PtyOptions& options);

}  // namespace taglines::test
