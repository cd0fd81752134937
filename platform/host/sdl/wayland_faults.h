// Wayland faults for the desktop hosts. When the compositor goes away SDL's Wayland driver
// only posts a quit event, which the hosts would take as a close request and end with
// success; here it ends the process with one line and exit code 1, as a lost X server does
// (x_faults.h).
#pragma once

#include <string>

namespace taglines::sdl {

// Watches SDL's events for the lost connection, once SDL's video has started; `program_name`
// leads the line written then. Does nothing when the video driver is not Wayland's.
void WatchWaylandFaults(std::string program_name);

}  // namespace taglines::sdl
