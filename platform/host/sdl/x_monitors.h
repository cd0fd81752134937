// The monitors of an X display as RandR names them, for the hosts to open their windows on
// the one the user is looking at: SDL 2.26 knows RandR's outputs only, never a monitor made
// of part of one output or of several.
#pragma once

#include <SDL.h>

#include <optional>

namespace taglines::sdl {

// The monitor that holds the pointer on the X display of `window`, in screen pixels; nullopt
// when the display is not X or has no RandR monitors, or the pointer is on none of them.
std::optional<SDL_Rect> MonitorOfPointer(SDL_Window* window);

}  // namespace taglines::sdl
