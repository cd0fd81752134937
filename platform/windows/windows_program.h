// Starting a Windows program on the machine: what the loader does before WinMain runs, and
// the end of the program with WinMain's result.
#pragma once

#include "platform/windows/resources.h"
#include "platform/windows/windows.h"

namespace win {

using WinMainProcedure = int (*)(HINSTANCE instance, HINSTANCE previous, LPSTR command_line,
                                 int16_t show);

// Runs `win_main` as the module `resources` describe: the mouse ranges widened to the
// desktop, the command tail without its leading blanks as the command line, SW_SHOWNORMAL;
// then ends the program with WinMain's result as its exit code. Run-time errors show their
// report in a system-modal message box.
[[noreturn]] void RunWindowsProgram(const ModuleResources& resources, WinMainProcedure win_main);

}  // namespace win
