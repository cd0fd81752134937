// Starting SDL's video for a live host, only where a real display is there to show windows
// on: with no display SDL would fall back to a video driver that shows nothing. And the
// surfaces of its windows, which the driver chosen may have none of.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>

namespace taglines::sdl {

// Starts SDL's video on X when its server answers, else on Wayland (SDL_VIDEODRIVER, when
// set, names the one), its windows of the class `window_class` (X11's WM_CLASS, Wayland's app
// id), without SDL's signal handlers, Xlib's Compose table or a session bus launched for it.
// On X the windows have plain window surfaces (no GL renderer, which costs many times the
// memory); on Wayland, which has none, SDL's renderer stands behind them. Falling back to
// Wayland from a DISPLAY that did not open says so in a line as `program_name`'s. nullopt
// when it runs on a real display, else the line that says why it could not ("cannot open the
// display DISPLAY=:9: no X server answers there"; "no display to show `shown` on: ..."
// without one), with video left stopped.
std::optional<std::string> StartVideo(std::string_view window_class, std::string_view shown,
                                      const std::string& program_name);

// Whether SDL's video runs on its driver `name` ("x11", "wayland").
bool VideoDriverIs(const char* name);

// The surface of `window`, or null with SDL's error saying why (SDL 2.26 says nothing when the
// driver has no surfaces of its own and may not use a renderer for them).
SDL_Surface* WindowSurface(SDL_Window* window);

}  // namespace taglines::sdl
