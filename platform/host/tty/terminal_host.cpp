// The terminal host: the text screen on the terminal, local time, Ctrl+C as Ctrl-Break; with
// its own option --print, the screen as plain text on standard output.
#include "platform/host/tty/terminal_host.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "platform/host/live/live_machine.h"
#include "platform/host/live/live_signals.h"
#include "platform/host/tty/terminal_presenter.h"
#include "platform/host/tty/text_on_terminal.h"
#include "platform/runtime/run_time_error.h"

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
  TerminalHost(machine::TextScreen& screen, TextSink sink, std::string program_name)
      : TextOnTerminal(screen, sink), program_name_(std::move(program_name)) {}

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

// With the screen on standard output, the run-time's report cannot share it with the saying
// (a pipe into another program would take the report for the text): it goes to standard error, as
// plain text like the rest of that mode.
void ReportRunTimeErrorOnStandardError(const std::string& line) {
  const std::string text = line + "\n";
  WriteAll(STDERR_FILENO, text.data(), text.size());
}

// Takes the host's own --print off the front of the command line, which the program then
// sees without it; true when it was there.
bool TakePrintOption(int& argc, char**& argv) {
  if (argc < 2 || std::string_view(argv[1]) != "--print") return false;
  argv[1] = argv[0];
  ++argv;
  --argc;
  return true;
}

}  // namespace

void RunOnTerminal(int argc, char** argv, void (*program)(), const ProgramInfo& info) {
  const bool plain_text = TakePrintOption(argc, argv);
  PrepareLiveMachine(argc, argv, info);
  // Plain text has no colours to put back, and the controlling terminal is not its to touch.
  SetTerminalRestore(plain_text ? "" : ColourReset());
  if (plain_text) SetRunTimeErrorReporter(ReportRunTimeErrorOnStandardError);
  HandleSignalsWithoutThread(InterruptAsCtrlBreak, CtrlBreakTaken);
  static TerminalHost host(machine::TheMachine().text,
                           plain_text ? TextSink::PlainText : TextSink::Terminal,
                           std::string(info.name));
  machine::TheMachine().host = &host;
  program();
  host.Exit(0);
}

}  // namespace taglines::tty
