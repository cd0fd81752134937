// What both desktop hosts do alike with SDL's events: keys reach the program as the PC
// keyboard's, the window system's own events are watched for a window destroyed behind the
// program's back, and what waits is drained without waiting. Mouse, window and quit events differ
// between the hosts and stay theirs.
#pragma once

#include <SDL.h>

namespace taglines::sdl {

// Takes a key press into the machine's keyboard buffer as the PC key at its place (a key the
// PC lacks is dropped), or looks at a window-system event for a lost window (x_faults.h);
// true when `event` was one of those, false when it is left to the host.
bool HandleKeyOrWindowSystemEvent(const SDL_Event& event);

// Hands each event that waits to `handle`, without waiting for one; true when there was any.
template <class Handler>
bool HandleWaitingEvents(Handler&& handle) {
  bool any = false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    handle(event);
    any = true;
  }
  return any;
}

}  // namespace taglines::sdl
