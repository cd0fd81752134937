// The pseudo-terminal runner. The terminal is raw so that a test sees the program's own
// bytes, not the line discipline's translation of them.
#include "tests/pty_run.h"

#include "tests/test_support.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace taglines::test {

PtyRun RunUnderPty(const std::string& binary, const PtyOptions& options) {
  termios raw{};
  cfmakeraw(&raw);
  winsize size{};
  size.ws_row = options.rows;
  size.ws_col = options.columns;
  int master = -1;
  const pid_t child = forkpty(&master, nullptr, &raw, &size);
  if (child < 0) return {};
  const std::vector<std::string> sanitizer_settings = SanitizerSettings();
  if (child == 0) {
    if (!options.directory.empty() && chdir(options.directory.c_str()) != 0) _exit(126);
    if (!options.standard_output_file.empty()) {
      const int file =
          open(options.standard_output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (file < 0 || dup2(file, STDOUT_FILENO) < 0) _exit(126);
    }
    clearenv();
    setenv("PATH", "/usr/bin:/bin", 1);
    for (const std::string& entry : options.environment) putenv(const_cast<char*>(entry.c_str()));
    for (const std::string& entry : sanitizer_settings) putenv(const_cast<char*>(entry.c_str()));
    execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  PtyRun run;
  char chunk[4096];
  for (;;) {
    const ssize_t got = read(master, chunk, sizeof chunk);
    if (got > 0) {
      run.terminal.append(chunk, static_cast<size_t>(got));
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // EIO once the program has ended and closed the terminal
    }
  }
  close(master);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
  return run;
}

}  // namespace taglines::test
