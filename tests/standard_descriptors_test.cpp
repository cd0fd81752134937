// Closed standard descriptors are filled with /dev/null at start, so that a file opened later
// never takes their number, and which were closed is remembered.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "platform/host/live/standard_descriptors.h"

namespace taglines {
namespace {

std::string Target(int fd) {
  char target[PATH_MAX];
  const ssize_t length =
      readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target);
  return length > 0 ? std::string(target, static_cast<size_t>(length)) : std::string();
}

TEST(StandardDescriptors, ClosedOnesAreDevNullAndRemembered) {
  // Each case closes some of 0, 1 and 2 in a child, which reports by its exit code.
  for (const int closed : {0b001, 0b010, 0b100, 0b111}) {
    const pid_t child = fork();
    if (child == 0) {
      const int own_standard_error = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 10);
      for (int fd = 0; fd < 3; ++fd) {
        if (closed & (1 << fd)) close(fd);
      }
      OpenClosedStandardDescriptors();
      int faults = 0;
      for (int fd = 0; fd < 3; ++fd) {
        const bool was_closed = (closed & (1 << fd)) != 0;
        if (WasClosedAtStart(fd) != was_closed) faults |= 1;
        if (was_closed && Target(fd) != "/dev/null") faults |= 2;
      }
      const int file = open("/proc/self/status", O_RDONLY);
      if (file < 3) faults |= 4;
      if (faults != 0) dprintf(own_standard_error, "closed %d: faults %d\n", closed, faults);
      _exit(faults);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "closed mask " << closed;
  }
}

}  // namespace
}  // namespace taglines
