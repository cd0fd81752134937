// How RunProgram reports the end of the child process a program runs in: a program that ends
// gives its own exit code; one whose process crashes, is killed or exits past the machine
// gives an exit code no program can end with, the signal, and a line on standard error.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/host/sim/sim_host.h"

namespace taglines::test {
namespace {

using sim::SimOutcome;

// No core file for a crash that is meant.
void WithoutCoreFile() {
  const rlimit none{0, 0};
  setrlimit(RLIMIT_CORE, &none);
}

// Ends the process by `signal` as the kernel would, past any handler a sanitizer installed.
[[noreturn]] void EndBy(int signal) {
  WithoutCoreFile();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  _exit(99);
}

TEST(RunProgram, ReportsHowTheProgramsProcessEnded) {
  struct Case {
    const char* name;
    void (*program)();
    int exit_code;
    int signal;
    const char* says;  // on standard error; empty: nothing
  };
  const Case cases[] = {
      {"Returns", [] {}, 0, 0, ""},
      {"EndsThroughTheMachine", [] { throw sim::ProgramEnded{7}; }, 7, 0, ""},
      {"Aborts",
       [] {
         WithoutCoreFile();
         std::abort();
       },
       SimOutcome::kCrashed, SIGABRT, "crashed"},
      {"Segfaults", [] { EndBy(SIGSEGV); }, SimOutcome::kCrashed, SIGSEGV, "crashed"},
      {"IsKilled", [] { EndBy(SIGKILL); }, SimOutcome::kKilled, SIGKILL, "killed"},
      {"IsTerminated", [] { EndBy(SIGTERM); }, SimOutcome::kKilled, SIGTERM, "killed"},
      {"ExitsPastTheMachine", [] { _exit(3); }, SimOutcome::kNoOutcome, 0, "status 3"},
  };
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    const SimOutcome out = sim::RunProgram({}, c.program);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(out.exit_code, c.exit_code) << c.name;
    EXPECT_EQ(out.signal, c.signal) << c.name;
    if (c.signal != 0) {
      EXPECT_TRUE(WIFSIGNALED(out.wait_status) && WTERMSIG(out.wait_status) == c.signal) << c.name;
      const std::string named = "signal " + std::to_string(c.signal) + " (" + strsignal(c.signal);
      EXPECT_NE(said.find(named), std::string::npos) << c.name << ": " << said;
    }
    if (*c.says == '\0') {
      EXPECT_EQ(said, "") << c.name;
    } else {
      EXPECT_NE(said.find(c.says), std::string::npos) << c.name << ": " << said;
    }
  }
}

TEST(RunProgram, AFolderThatCannotBeEnteredIsReported) {
  sim::SimSetup setup;
  setup.directory = "/nonexistent/taglines";
  ::testing::internal::CaptureStderr();
  const SimOutcome out = sim::RunProgram(setup, [] {});
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(out.exit_code, SimOutcome::kNoOutcome);
  EXPECT_NE(said.find("cannot enter /nonexistent/taglines"), std::string::npos) << said;
}

}  // namespace
}  // namespace taglines::test
