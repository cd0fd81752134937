// The close request is two flags, as on the SDL hosts: one the console's handler thread sets,
// one the program's thread sets when it has seen the first. The wake is an event that resets
// itself as the wait returns, so later waits sleep again.
#include "platform/host/win32/win32_signals.h"

#include <windows.h>

#include <atomic>

#include "platform/host/live/live_signals.h"

namespace taglines::win32 {
namespace {

std::atomic<bool> close_requested{false};
std::atomic<bool> close_taken{false};

void Deliver() {
  close_requested = true;
  SetEvent(CloseRequestEvent());
}

bool Taken() {
  return close_taken;
}

}  // namespace

void* CloseRequestEvent() {
  static const HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  return event;
}

void RouteSignalsAsCloseRequests() {
  CloseRequestEvent();  // made here, not on the handler's thread
  RouteSignalsToProgram({.every_signal = true, .deliver = Deliver, .taken = Taken});
}

bool TakeSignalCloseRequest() {
  if (!close_requested) return false;
  close_taken = true;
  return true;
}

}  // namespace taglines::win32
