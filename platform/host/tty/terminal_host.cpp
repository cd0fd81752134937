// The terminal host: the text screen on the terminal, local time, Ctrl+C as Ctrl-Break.
#include "platform/host/tty/terminal_host.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "platform/host/live_clock.h"
#include "platform/host/tty/terminal_output.h"
#include "platform/machine/machine.h"

namespace taglines::tty {
namespace {

void OnInterrupt(int) {
  machine::TheMachine().keyboard.ctrl_break_pending.store(true);
}

void WriteStandardOutputBytes(std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written <= 0) return;
    bytes = bytes.subspan(static_cast<size_t>(written));
  }
}

class TerminalHost final : public machine::Host {
 public:
  explicit TerminalHost(machine::TextScreen& screen) : terminal_(screen) {}

  void TextCellsChanged(const machine::TextScreen& screen) override {
    terminal_.presenter().DrawChangedCells(screen);
  }
  void TextScrolled(const machine::TextScreen& screen, machine::CellWindow window, uint8_t lines,
                    uint8_t attribute) override {
    terminal_.presenter().Scrolled(screen, window, lines, attribute);
  }
  void TextCursorMoved(const machine::TextScreen& screen) override {
    terminal_.presenter().PlaceCursor(screen);
    terminal_.Flush();
  }
  void VideoModeSet(const machine::TextScreen& screen) override {
    terminal_.presenter().ModeSet(screen);
  }
  void Beep() override {
    terminal_.presenter().Beep();
    terminal_.Flush();
  }
  void WriteStandardOutput(std::span<const uint8_t> bytes) override {
    terminal_.Flush();
    WriteStandardOutputBytes(bytes);
  }
  machine::LocalTime Now() override { return LocalTimeNow(); }
  [[noreturn]] void Exit(uint8_t exit_code) override {
    terminal_.Finish(machine::TheMachine().text);
    std::exit(exit_code);
  }

 private:
  TerminalOutput terminal_;
};

}  // namespace

int RunOnTerminal(int argc, char** argv, void (*program)()) {
  struct sigaction interrupt {};
  interrupt.sa_handler = OnInterrupt;
  interrupt.sa_flags = SA_RESTART;
  sigemptyset(&interrupt.sa_mask);
  sigaction(SIGINT, &interrupt, nullptr);

  machine::Machine& pc = machine::TheMachine();
  machine::ReadSettingsFromEnvironment(pc.settings);
  pc.command_tail = CommandTail(argc, argv);
  static TerminalHost host(pc.text);
  pc.host = &host;
  program();
  host.Exit(0);
}

}  // namespace taglines::tty
