// The close request is two flags: one the signal thread sets, one the program's thread sets
// when it has seen the first. Waking the wait is an SDL event, which SDL_PushEvent may post
// from any thread.
#include "platform/host/sdl/sdl_signals.h"

#include <SDL.h>

#include <atomic>

#include "platform/host/live/live_signals.h"

namespace taglines::sdl {
namespace {

std::atomic<bool> close_requested{false};
std::atomic<bool> close_taken{false};

void Deliver() {
  close_requested = true;
  SDL_Event wake{};
  wake.type = SDL_USEREVENT;
  SDL_PushEvent(&wake);
}

bool Taken() {
  return close_taken;
}

}  // namespace

void RouteSignalsAsCloseRequests() {
  RouteSignalsToProgram({.every_signal = true, .deliver = Deliver, .taken = Taken});
}

bool TakeSignalCloseRequest() {
  if (!close_requested) return false;
  close_taken = true;
  return true;
}

}  // namespace taglines::sdl
