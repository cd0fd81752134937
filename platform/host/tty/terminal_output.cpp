// Opening the terminal and writing to it.
#include "platform/host/tty/terminal_output.h"

#include "platform/host/live/live_machine.h"
#include "platform/host/live/standard_descriptors.h"
#include "platform/machine/machine.h"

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

// Shapes `screen` to a terminal of `size` (0 for what it does not know) and returns it.
const machine::TextScreen& ShapeScreen(const winsize& size, machine::TextScreen& screen) {
  screen.mode = machine::kMode80ColumnColourText;
  machine::ResetCells(screen, ClampToByte(size.ws_col, 80), ClampToByte(size.ws_row, 25),
                      machine::kBlankAttribute);
  screen.cursor_row = static_cast<uint8_t>(screen.rows - 1);
  return screen;
}

// Plain text has no width of its own: a screen wider than any saying (80 characters) keeps
// each of its lines from wrapping into an empty one.
constexpr unsigned short kPlainTextColumns = 255;

}  // namespace

TerminalOutput::Sink TerminalOutput::OpenSink(TextSink wanted) {
  Sink sink;
  if (wanted == TextSink::PlainText) {
    sink.fd = STDOUT_FILENO;
    sink.size.ws_col = kPlainTextColumns;
    return sink;
  }
  const int terminal = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  sink.fd = terminal >= 0 ? terminal : STDOUT_FILENO;
  // Linux answers TIOCGWINSZ for every terminal and fails it with ENOTTY for anything else,
  // as isatty's TCGETS would: one call says whether the sink is a terminal and its size.
  sink.is_terminal = ioctl(sink.fd, TIOCGWINSZ, &sink.size) == 0;
  if (!sink.is_terminal) sink.size = {};
  return sink;
}

TerminalOutput::TerminalOutput(machine::TextScreen& screen, TextSink sink)
    : TerminalOutput(screen, OpenSink(sink)) {}

TerminalOutput::TerminalOutput(machine::TextScreen& screen, const Sink& sink)
    : fd_(sink.fd),
      owns_fd_(fd_ != STDOUT_FILENO),
      presenter_(CapabilitiesFor(sink.is_terminal, std::getenv("TERM"), std::getenv("NO_COLOR")),
                 ShapeScreen(sink.size, screen),
                 TerminalGlyphs::ForEnvironment(machine::TheMachine().settings.code_page)) {}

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
