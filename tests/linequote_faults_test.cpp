// linequote when its saying cannot be written: no space on standard output, standard output
// closed, the terminal hung up. Each is a failure, told in one line on standard error with exit
// code 1; a closed standard output is no failure when the terminal took the saying. A pipe
// whose reader has gone ends it by SIGPIPE, as it ends any shell tool.
#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include <gtest/gtest.h>

#include "platform/host/sim/sim_host.h"
#include "tests/gtest_support.h"
#include "tests/pty_run.h"
#include "tests/test_support.h"

namespace taglines::test {
namespace {

struct UnwrittenCase {
  const char* name;
  const char* redirection;  // of standard output, for the shell
  const char* reason;       // as strerror says it
};

const UnwrittenCase kUnwrittenCases[] = {
    {"NoSpaceLeft", ">/dev/full", "No space left on device"},
    {"StandardOutputClosed", ">&-", "Bad file descriptor"},
};

class UnwrittenSaying : public ::testing::TestWithParam<UnwrittenCase> {};

// Without a controlling terminal (setsid) the saying goes to standard output.
TEST_P(UnwrittenSaying, IsOneLineOnStandardErrorAndExitCode1) {
  const UnwrittenCase& c = GetParam();
  sim::ScratchDirectory scratch;
  scratch.Write("tags.dat", "Lost\r\n");
  const std::string error_file = (scratch.path() / "err").string();
  const CommandRun run = RunCommand("cd " + scratch.path().string() + " && setsid -w " +
                                    LINEQUOTE_BINARY " " + c.redirection + " 2>" + error_file);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(ReadFile(error_file),
            std::string("linequote: could not write its text: ") + c.reason + "\n");
}

INSTANTIATE_TEST_SUITE_P(Linequote, UnwrittenSaying, ::testing::ValuesIn(kUnwrittenCases),
                         CaseName());

TEST(LinequoteWithAClosedStandardOutput, SucceedsWhenTheTerminalTookTheSaying) {
  sim::ScratchDirectory scratch;
  scratch.Write("tags.dat", "Seen\r\n");
  scratch.Write("run.sh", std::string("#!/bin/sh\nexec " LINEQUOTE_BINARY " >&-\n"));
  const std::string script = (scratch.path() / "run.sh").string();
  ASSERT_EQ(chmod(script.c_str(), 0755), 0);
  PtyOptions options;
  options.directory = scratch.path().string();
  options.environment = {"TERM=dumb"};
  const PtyRun run = RunUnderPty(script, options);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.terminal, "Seen\r\n");
}

// The terminal is hung up (its other end closed) before linequote starts, with SIGHUP ignored
// as nohup does: every write to it fails with EIO.
TEST(LinequoteOnAHungUpTerminal, SaysSoAndEndsWith1) {
  sim::ScratchDirectory scratch;
  scratch.Write("tags.dat", "Gone\r\n");
  const std::string error_file = (scratch.path() / "err").string();
  // The child says when the terminal is its own; the parent hangs it up, then lets it go on.
  int ready[2], go[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(go), 0);
  int master = -1;
  const pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(go[1]);
    signal(SIGHUP, SIG_IGN);
    close(ready[1]);
    char byte;
    while (read(go[0], &byte, 1) > 0) {
    }
    const int error = open(error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (error < 0 || dup2(error, STDERR_FILENO) < 0 || chdir(scratch.path().c_str()) != 0)
      _exit(126);
    setenv("TERM", "xterm", 1);
    execl(LINEQUOTE_BINARY, LINEQUOTE_BINARY, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(go[0]);
  close(ready[1]);
  char byte;
  while (read(ready[0], &byte, 1) > 0) {
  }
  close(ready[0]);
  close(master);  // the hang-up
  close(go[1]);   // and only then may the child go on
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(ReadFile(error_file), "linequote: could not write its text: Input/output error\n");
}

// As `linequote --print | head -c0` when head has gone before the saying is written.
TEST(LinequotePrintIntoAPipeClosedEarly, EndsQuietlyBySigpipe) {
  sim::ScratchDirectory scratch;
  scratch.Write("tags.dat", "Unread\r\n");
  const std::string error_file = (scratch.path() / "err").string();
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  close(pipe_ends[0]);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGPIPE, SIG_DFL);  // as a shell starts a command, whatever the test runner has
    const int error = open(error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (error < 0 || dup2(error, STDERR_FILENO) < 0 || dup2(pipe_ends[1], STDOUT_FILENO) < 0 ||
        chdir(scratch.path().c_str()) != 0) {
      _exit(126);
    }
    execl(LINEQUOTE_BINARY, LINEQUOTE_BINARY, "--print", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipe_ends[1]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << status;
  EXPECT_EQ(ReadFile(error_file), "");
}

}  // namespace
}  // namespace taglines::test
