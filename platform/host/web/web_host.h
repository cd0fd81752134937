// The web hosts: the machine in a page of the browser. A DOS program's graphics screen is the
// page's canvas, its text the page's text block; a Windows program's top-level windows are
// canvases on the page's desktop. The program runs on the page's one thread and gives the
// browser its turn whenever it waits (the module is built with Asyncify), so an idle page
// costs nothing and stays responsive. The host names no emscripten type: an app that links it
// sees only this.
#pragma once

#include "platform/host/live/program_info.h"

namespace taglines::web {

// Runs the DOS program `program` with the command line `argc`/`argv`; `info` says what it is.
// Never returns: the module ends through the machine's exit, with the program's exit code (0
// when it returns), which the page is told.
[[noreturn]] void RunOnPage(int argc, char** argv, void (*program)(), const ProgramInfo& info);

// Runs the Windows program `program` as RunOnPage runs a DOS one.
[[noreturn]] void RunWindowsOnPage(int argc, char** argv, void (*program)(),
                                   const ProgramInfo& info);

}  // namespace taglines::web
