// The live host for DOS text programs: the text screen is the controlling terminal (standard
// output when the process has none, or when the host's own option --print asks for plain text
// there), the DOS clock is local time, Ctrl+C is Ctrl-Break.
#pragma once

#include "platform/host/live/program_info.h"

namespace taglines::tty {

// Runs `program` on the terminal with the command line `argc`/`argv` (a first argument --print is
// the host's: the screen as plain text on standard output, the run-time's report on standard
// error); `info` says what it is. Never returns: the process ends through the machine's exit,
// with the program's exit code (0 when it returns).
[[noreturn]] void RunOnTerminal(int argc, char** argv, void (*program)(), const ProgramInfo& info);

}  // namespace taglines::tty
