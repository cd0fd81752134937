// The monitors of an X display as RandR names them, for the hosts to open their windows on
// the one the user is looking at and to fill it in full screen: SDL 2.26 knows RandR's
// outputs only, never a monitor made of part of one output or of several.
#pragma once

#include <SDL.h>

#include <optional>

namespace taglines::sdl {

// The monitor that holds the pointer on the X display of `window`, in screen pixels; nullopt
// when the display is not X or has no RandR monitors, or the pointer is on none of them.
std::optional<SDL_Rect> MonitorOfPointer(SDL_Window* window);

// The monitor that holds the centre of `window`, as MonitorOfPointer finds one.
std::optional<SDL_Rect> MonitorOfWindow(SDL_Window* window);

// Moves and sizes `window` to `area` (screen pixels) when no window manager has taken it in
// (it is a child of the X root); false, and nothing done, when one has or it is not X's.
bool PlaceUnmanagedWindow(SDL_Window* window, const SDL_Rect& area);

}  // namespace taglines::sdl
