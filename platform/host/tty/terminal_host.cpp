// The terminal host. Output is collected and written in one go whenever the program moves
// the cursor, beeps, writes to standard output or ends, so a line costs one write.
#include "platform/host/tty/terminal_host.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/host/tty/terminal_presenter.h"
#include "platform/machine/machine.h"

namespace taglines::tty {
namespace {

void WriteAll(int fd, const char* bytes, size_t count) {
  while (count > 0) {
    const ssize_t written = write(fd, bytes, count);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // a terminal that went away takes nothing more
    bytes += written;
    count -= static_cast<size_t>(written);
  }
}

void OnInterrupt(int) {
  machine::TheMachine().keyboard.ctrl_break_pending.store(true);
}

class TerminalHost final : public machine::Host {
 public:
  TerminalHost(int fd, bool owns_fd, TerminalCapabilities capabilities,
               const machine::TextScreen& screen)
      : fd_(fd), owns_fd_(owns_fd), presenter_(capabilities, screen) {}

  void TextCellsChanged(const machine::TextScreen& screen) override {
    presenter_.DrawChangedCells(screen);
  }
  void TextScrolled(const machine::TextScreen& screen, machine::CellWindow window, uint8_t lines,
                    uint8_t attribute) override {
    presenter_.Scrolled(screen, window, lines, attribute);
  }
  void TextCursorMoved(const machine::TextScreen& screen) override {
    presenter_.PlaceCursor(screen);
    Flush();
  }
  void VideoModeSet(const machine::TextScreen& screen) override { presenter_.ModeSet(screen); }
  void Beep() override {
    presenter_.Beep();
    Flush();
  }
  void WriteStandardOutput(std::span<const uint8_t> bytes) override {
    Flush();
    WriteAll(STDOUT_FILENO, reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  machine::LocalTime Now() override {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    machine::LocalTime time;
    time.year = static_cast<uint16_t>(local.tm_year + 1900);
    time.month = static_cast<uint8_t>(local.tm_mon + 1);
    time.day = static_cast<uint8_t>(local.tm_mday);
    time.weekday = static_cast<uint8_t>(local.tm_wday);
    time.milliseconds_since_midnight = static_cast<uint32_t>(
        (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * 1000 + now.tv_nsec / 1000000);
    return time;
  }
  [[noreturn]] void Exit(uint8_t exit_code) override {
    presenter_.DrawChangedCells(machine::TheMachine().text);
    presenter_.Finish();
    Flush();
    if (owns_fd_) close(fd_);
    std::exit(exit_code);
  }

 private:
  void Flush() {
    const std::string bytes = presenter_.TakeOutput();
    WriteAll(fd_, bytes.data(), bytes.size());
  }

  int fd_;
  bool owns_fd_;
  TerminalPresenter presenter_;
};

uint8_t ClampToByte(unsigned value, uint8_t fallback) {
  if (value == 0) return fallback;
  return static_cast<uint8_t>(value > 255 ? 255 : value);
}

std::string CommandTail(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    tail += ' ';
    tail += argv[i];
  }
  return tail;
}

}  // namespace

int RunOnTerminal(int argc, char** argv, void (*program)()) {
  struct sigaction interrupt {};
  interrupt.sa_handler = OnInterrupt;
  interrupt.sa_flags = SA_RESTART;
  sigemptyset(&interrupt.sa_mask);
  sigaction(SIGINT, &interrupt, nullptr);

  int fd = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  const bool owns_fd = fd >= 0;
  if (!owns_fd) fd = STDOUT_FILENO;
  const bool is_terminal = isatty(fd) == 1;
  const TerminalCapabilities capabilities =
      CapabilitiesFor(is_terminal, std::getenv("TERM"), std::getenv("NO_COLOR"));

  winsize size{};
  if (!is_terminal || ioctl(fd, TIOCGWINSZ, &size) != 0) size = {};
  machine::Machine& pc = machine::TheMachine();
  pc.text.mode = machine::kMode80ColumnColourText;
  machine::ResetCells(pc.text, ClampToByte(size.ws_col, 80), ClampToByte(size.ws_row, 25),
                      machine::kBlankAttribute);
  // The terminal's cursor is where the shell left it; the rows above it are the terminal's.
  pc.text.cursor_row = static_cast<uint8_t>(pc.text.rows - 1);
  pc.command_tail = CommandTail(argc, argv);

  static TerminalHost host(fd, owns_fd, capabilities, pc.text);
  pc.host = &host;
  program();
  host.Exit(0);
}

}  // namespace taglines::tty
