// The terminal host: the text screen on the terminal, local time, Ctrl+C as Ctrl-Break.
#include "platform/host/tty/terminal_host.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/host/live/live_machine.h"
#include "platform/host/live/live_signals.h"
#include "platform/host/tty/terminal_presenter.h"
#include "platform/host/tty/text_on_terminal.h"

namespace taglines::tty {
namespace {

// Ctrl+C is the PC's Ctrl-Break, which the program takes at its next line of output
// (saying "^C" and ending); SIGTERM and SIGHUP end the process at once. A Ctrl-Break not
// taken in time (the program is stuck opening or reading a file) ends it by the signal.
// Both run in a signal handler: the flag is a lock-free atomic.
void InterruptAsCtrlBreak() {
  machine::TheMachine().keyboard.ctrl_break_pending.store(true);
}
bool CtrlBreakTaken() {
  return !machine::TheMachine().keyboard.ctrl_break_pending.load();
}

// What puts the colours back when a signal ends the process in the middle of its output (on
// a terminal only: see SetTerminalRestore).
std::string ColourReset() {
  const char* term = std::getenv("TERM");
  return CapabilitiesFor(true, term, std::getenv("NO_COLOR")).colour ? "\x1b[0m" : "";
}

// A program that wrote text nobody could see has failed, whatever it thinks: one line says why,
// and a would-be success ends with exit code 1 (no run-time error of the PC's has that number).
class TerminalHost final : public TextOnTerminal {
 public:
  TerminalHost(machine::TextScreen& screen, std::string program_name)
      : TextOnTerminal(screen), program_name_(std::move(program_name)) {}

  [[noreturn]] void Exit(uint8_t exit_code) override {
    FinishText();
    if (const int error = TextWriteError(); error != 0) {
      ReportProblem(program_name_,
                    std::string("could not write its text: ") + std::strerror(error));
      if (exit_code == 0) exit_code = 1;
    }
    std::exit(exit_code);
  }

 private:
  std::string program_name_;
};

}  // namespace

void RunOnTerminal(int argc, char** argv, void (*program)(), const ProgramInfo& info) {
  PrepareLiveMachine(argc, argv, info);
  SetTerminalRestore(ColourReset());
  HandleSignalsWithoutThread(InterruptAsCtrlBreak, CtrlBreakTaken);
  static TerminalHost host(machine::TheMachine().text, std::string(info.name));
  machine::TheMachine().host = &host;
  program();
  host.Exit(0);
}

}  // namespace taglines::tty
