// The live host for Windows programs of the subset on Windows: each top-level window a popup
// window of the system's, the subset's dialog font from GDI, Windows' own message boxes.
#pragma once

#include "platform/host/live/program_info.h"

namespace taglines::win32 {

// Runs the subset's `program` with the command line `argc`/`argv`; `info` says what it is.
// Never returns: the process ends through the machine's exit, with the program's exit code
// (0 when it returns).
[[noreturn]] void RunWindowsOnWin32Desktop(int argc, char** argv, void (*program)(),
                                           const ProgramInfo& info);

}  // namespace taglines::win32
