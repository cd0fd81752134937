// The live host for DOS text programs: the text screen is the controlling terminal (standard
// output when the process has none), the DOS clock is local time, Ctrl+C is Ctrl-Break.
#pragma once

namespace taglines::tty {

// Runs `program` on the terminal with the command line `argc`/`argv`; returns its exit code.
int RunOnTerminal(int argc, char** argv, void (*program)());

}  // namespace taglines::tty
