// The live host for DOS graphics programs: the graphics screen in an SDL2 window, the mouse
// and keyboard from it, the text screen on the terminal, local time.
#pragma once

#include "platform/host/live/program_info.h"

namespace taglines::sdl {

// Runs `program` with the command line `argc`/`argv`; `info` says what it is. Never returns: the
// process ends through the machine's exit, with the program's exit code (0 when it returns).
[[noreturn]] void RunOnDesktop(int argc, char** argv, void (*program)(), const ProgramInfo& info);

}  // namespace taglines::sdl
