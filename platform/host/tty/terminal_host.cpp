// The terminal host: the text screen on the terminal, local time, Ctrl+C as Ctrl-Break.
#include "platform/host/tty/terminal_host.h"

#include <cstdlib>

#include "platform/host/live/live_machine.h"
#include "platform/host/tty/text_on_terminal.h"

namespace taglines::tty {
namespace {

void OnInterrupt(int) {
  machine::TheMachine().keyboard.ctrl_break_pending.store(true);
}

class TerminalHost final : public TextOnTerminal {
 public:
  using TextOnTerminal::TextOnTerminal;

  [[noreturn]] void Exit(uint8_t exit_code) override {
    FinishText();
    std::exit(exit_code);
  }
};

}  // namespace

void RunOnTerminal(int argc, char** argv, void (*program)(), const ProgramInfo& info) {
  PrepareLiveMachine(argc, argv, info, OnInterrupt);
  static TerminalHost host(machine::TheMachine().text);
  machine::TheMachine().host = &host;
  program();
  host.Exit(0);
}

}  // namespace taglines::tty
