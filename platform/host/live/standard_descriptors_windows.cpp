// Standard descriptors kept open on Windows: a program started without a console, or with
// a handle closed, has C library descriptors 0 to 2 that lead nowhere; each is opened on NUL,
// so that nothing opened later takes its number.
#include "platform/host/live/standard_descriptors.h"

#include <fcntl.h>
#include <io.h>

namespace taglines {
namespace {

bool closed_at_start[3] = {};

}  // namespace

void OpenClosedStandardDescriptors() {
  for (int fd = 0; fd < 3; ++fd) {
    if (_get_osfhandle(fd) >= 0) continue;  // -1 closed, -2 never connected to a stream
    closed_at_start[fd] = true;
    const int opened = _open("NUL", (fd == 0 ? _O_RDONLY : _O_WRONLY) | _O_BINARY);
    if (opened > fd) {
      _dup2(opened, fd);
      _close(opened);
    }
  }
}

bool WasClosedAtStart(int fd) {
  return fd >= 0 && fd < 3 && closed_at_start[fd];
}

}  // namespace taglines
