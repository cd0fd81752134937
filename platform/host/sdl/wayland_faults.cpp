// The hosts start SDL without its signal handlers and with no quit when the last window
// closes (sdl_video.cpp), so on Wayland the driver's quit event has one source left: the
// failed connection to the compositor, after which nothing can be shown or taken.
#include "platform/host/sdl/wayland_faults.h"

#include <SDL.h>

#include <string>
#include <utility>

#include "platform/host/live/live_machine.h"
#include "platform/host/live/live_signals.h"
#include "platform/host/sdl/sdl_video.h"

namespace taglines::sdl {
namespace {

std::string program_name;

// Runs as the event is posted, inside SDL's pump on the program's thread.
int OnEvent(void*, SDL_Event* event) {
  if (event->type == SDL_QUIT) {
    ReportProblem(program_name, "the connection to the display was lost");
    EndProcessAtOnce(1);
  }
  return 1;
}

}  // namespace

void WatchWaylandFaults(std::string name) {
  if (!VideoDriverIs("wayland") || !program_name.empty()) return;
  program_name = std::move(name);
  SDL_AddEventWatch(OnEvent, nullptr);
}

}  // namespace taglines::sdl
