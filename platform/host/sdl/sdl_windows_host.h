// The live host for Windows programs: every top-level window of the Windows subset in an SDL2
// window of its own at its screen place, mouse and keys from those windows, message boxes as
// SDL's, the dialog font from the desktop's font configuration, the text screen on the terminal.
#pragma once

#include "platform/host/live/program_info.h"

namespace taglines::sdl {

// Runs the Windows program `program` with the command line `argc`/`argv`; `info` says what it is.
// Never returns: the process ends through the machine's exit, with the program's exit code (0 when
// it returns); without a display to show windows on, it says so on standard error and ends with 1.
[[noreturn]] void RunWindowsOnDesktop(int argc, char** argv, void (*program)(),
                                      const ProgramInfo& info);

}  // namespace taglines::sdl
