// Opening the controlling terminal (/dev/tty), and writing the presenter's bytes to it.
#include "platform/host/tty/terminal_output.h"

#include "platform/machine/machine.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>

namespace taglines::tty {

TerminalOutput::Sink TerminalOutput::OpenSink(TextSink wanted) {
  Sink sink;
  if (wanted == TextSink::PlainText) {
    sink.fd = STDOUT_FILENO;
    sink.columns = kPlainTextColumns;
    return sink;
  }
  const int terminal = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  sink.fd = terminal >= 0 ? terminal : STDOUT_FILENO;
  // Linux answers TIOCGWINSZ for every terminal and fails it with ENOTTY for anything else,
  // as isatty's TCGETS would: one call says whether the sink is a terminal and its size.
  winsize size{};
  sink.is_terminal = ioctl(sink.fd, TIOCGWINSZ, &size) == 0;
  if (sink.is_terminal) {
    sink.columns = size.ws_col;
    sink.rows = size.ws_row;
  }
  return sink;
}

TerminalOutput::TerminalOutput(machine::TextScreen& screen, TextSink sink)
    : TerminalOutput(screen, OpenSink(sink)) {}

TerminalOutput::TerminalOutput(machine::TextScreen& screen, const Sink& sink)
    : fd_(sink.fd),
      owns_fd_(fd_ != STDOUT_FILENO),
      presenter_(CapabilitiesFor(sink.is_terminal, std::getenv("TERM"), std::getenv("NO_COLOR")),
                 ShapeScreen(sink.columns, sink.rows, screen),
                 TerminalGlyphs::ForEnvironment(machine::TheMachine().settings.code_page)) {}

TerminalOutput::~TerminalOutput() {
  if (owns_fd_) close(fd_);
}

void TerminalOutput::Flush() {
  Write(fd_, presenter_.TakeOutput());
}

}  // namespace taglines::tty
