// Opening the terminal and writing to it.
#include "platform/host/tty/terminal_output.h"

#include "platform/host/live/live_machine.h"
#include "platform/host/live/standard_descriptors.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace taglines::tty {
namespace {

uint8_t ClampToByte(unsigned value, uint8_t fallback) {
  if (value == 0) return fallback;
  return static_cast<uint8_t>(value > 255 ? 255 : value);
}

int OpenTerminal() {
  const int fd = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  return fd >= 0 ? fd : STDOUT_FILENO;
}

// Shapes `screen` to the terminal behind `fd` and returns it.
const machine::TextScreen& ShapeScreen(int fd, machine::TextScreen& screen) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0) size = {};  // not a terminal, or one without a size
  screen.mode = machine::kMode80ColumnColourText;
  machine::ResetCells(screen, ClampToByte(size.ws_col, 80), ClampToByte(size.ws_row, 25),
                      machine::kBlankAttribute);
  screen.cursor_row = static_cast<uint8_t>(screen.rows - 1);
  return screen;
}

}  // namespace

TerminalOutput::TerminalOutput(machine::TextScreen& screen)
    : fd_(OpenTerminal()),
      owns_fd_(fd_ != STDOUT_FILENO),
      presenter_(CapabilitiesFor(isatty(fd_) == 1, std::getenv("TERM"), std::getenv("NO_COLOR")),
                 ShapeScreen(fd_, screen), TerminalGlyphs::ForEnvironment()) {}

TerminalOutput::~TerminalOutput() {
  if (owns_fd_) close(fd_);
}

void TerminalOutput::Flush() {
  Write(fd_, presenter_.TakeOutput());
}

void TerminalOutput::Write(int fd, std::string_view bytes) {
  if (bytes.empty()) return;
  // Each write is tried: a terminal that failed says nothing of standard output, where the
  // run-time's report still goes. Only the first failure is kept.
  int error = 0;
  if (WasClosedAtStart(fd)) {
    error = EBADF;  // taken by /dev/null, read by no one
  } else if (!WriteAll(fd, bytes.data(), bytes.size())) {
    error = errno;
  }
  if (write_error_ == 0) write_error_ = error;
}

void TerminalOutput::Finish(const machine::TextScreen& screen) {
  presenter_.DrawChangedCells(screen);
  presenter_.Finish();
  Flush();
}

}  // namespace taglines::tty
