// A desktop program started with standard output or error closed: the descriptor is /dev/null
// from the start, so the X connection (or a font file) cannot take its number, and what the
// program or a library writes there cannot go into the X socket, where it hung the program.
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/host/sim/sim_host.h"
#include "tests/gtest_support.h"
#include "tests/test_support.h"
#include "tests/x_display.h"

namespace taglines::test {
namespace {

std::string Target(pid_t pid, int fd) {
  char target[PATH_MAX];
  const std::string link = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd);
  const ssize_t length = readlink(link.c_str(), target, sizeof target);
  return length > 0 ? std::string(target, static_cast<size_t>(length)) : std::string();
}

struct ClosedCase {
  const char* name;
  const char* binary;
  int fd;
};

const ClosedCase kClosedCases[] = {
    {"DeskquoteWithoutStandardOutput", DESKQUOTE_BINARY, 1},
    {"SayletWithoutStandardError", SAYLET_BINARY, 2},
};

class ClosedDescriptor : public ::testing::TestWithParam<ClosedCase> {};

TEST_P(ClosedDescriptor, IsDevNullWhileTheWindowIsUp) {
  SKIP_UNLESS_INSTALLED(XToolsInstalled(), kXTools);
  const ClosedCase& c = GetParam();
  XDisplay display(640, 480);
  ASSERT_TRUE(display.running());
  sim::ScratchDirectory scratch;
  scratch.Write("tags.dat", "Hi\r\n");
  scratch.Write("run.sh",
                "#!/bin/sh\nexec " + std::string(c.binary) + " " + std::to_string(c.fd) + ">&-\n");
  const std::string script = (scratch.path() / "run.sh").string();
  ASSERT_EQ(chmod(script.c_str(), 0755), 0);
  XProgram program(display, script, scratch.path().string(), {});
  ASSERT_TRUE(display.WaitForWindow(program.pid(), 10));
  EXPECT_EQ(Target(program.pid(), c.fd), "/dev/null");
}

INSTANTIATE_TEST_SUITE_P(Desktop, ClosedDescriptor, ::testing::ValuesIn(kClosedCases), CaseName());

}  // namespace
}  // namespace taglines::test
