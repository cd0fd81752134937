// X11 faults for the desktop hosts. Xlib's own handlers end the process with several lines of
// protocol detail; here a window destroyed by another client becomes something the host can
// act on, and a lost connection to the X server ends the process with one line.
#pragma once

#include <SDL.h>

#include <string>

namespace taglines::sdl {

// Installs the handlers, once SDL's X11 video has started (SDL installs its own at its start,
// which these then pass other errors on to). `program_name` leads the line written when the
// connection or a window is lost. Does nothing when the video driver is not X11's.
void WatchXFaults(std::string program_name);

// Looks at a window-system event for the destruction of one of the process's windows.
void NoteWindowSystemEvent(const SDL_Event& event);

// True once, at the first look after the X server said that one of the process's windows or
// drawables is gone, when the line saying so is written on standard error; false ever after
// (more such errors follow for the same window, and the program is closing by then).
bool TakeWindowLost();

}  // namespace taglines::sdl
