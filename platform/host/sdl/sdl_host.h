// The live host for DOS graphics programs: the graphics screen in an SDL2 window, the mouse
// and keyboard from it, the text screen on the terminal, local time.
#pragma once

namespace taglines::sdl {

// Runs `program` with the command line `argc`/`argv`; returns its exit code.
int RunOnDesktop(int argc, char** argv, void (*program)());

}  // namespace taglines::sdl
