// Writing to the terminal, on every system; opening it is in terminal_output_posix.cpp and
// terminal_output_windows.cpp.
#include "platform/host/tty/terminal_output.h"

#include "platform/host/live/live_machine.h"
#include "platform/host/live/standard_descriptors.h"

#include <cerrno>

namespace taglines::tty {
namespace {

uint8_t ClampToByte(unsigned value, uint8_t fallback) {
  if (value == 0) return fallback;
  return static_cast<uint8_t>(value > 255 ? 255 : value);
}

}  // namespace

const machine::TextScreen& TerminalOutput::ShapeScreen(unsigned columns, unsigned rows,
                                                       machine::TextScreen& screen) {
  screen.mode = machine::kMode80ColumnColourText;
  machine::ResetCells(screen, ClampToByte(columns, 80), ClampToByte(rows, 25),
                      machine::kBlankAttribute);
  screen.cursor_row = static_cast<uint8_t>(screen.rows - 1);
  return screen;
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
