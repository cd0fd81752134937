// The live host for DOS graphics programs on Windows: the graphics screen in a Win32 window,
// the mouse and keyboard from it, the text screen on the console that started the program,
// local time.
#pragma once

#include "platform/host/live/program_info.h"

namespace taglines::win32 {

// Runs `program` with the command line `argc`/`argv`; `info` says what it is. Never returns: the
// process ends through the machine's exit, with the program's exit code (0 when it returns).
[[noreturn]] void RunOnWin32Desktop(int argc, char** argv, void (*program)(),
                                    const ProgramInfo& info);

}  // namespace taglines::win32
