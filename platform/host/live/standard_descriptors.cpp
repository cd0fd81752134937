// The standard descriptors checked in order, so that open's lowest free number is the one
// being filled.
#include "platform/host/live/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace taglines {
namespace {

bool closed_at_start[3] = {};

}  // namespace

void OpenClosedStandardDescriptors() {
  for (int fd = 0; fd < 3; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    closed_at_start[fd] = true;
    const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened > fd) {  // only if a lower one could not be opened either
      dup2(opened, fd);
      close(opened);
    }
  }
}

bool WasClosedAtStart(int fd) {
  return fd >= 0 && fd < 3 && closed_at_start[fd];
}

}  // namespace taglines
