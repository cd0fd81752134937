// The handlers are process-wide in Xlib and run inside whichever Xlib call met the fault, so
// the error handler only notes what happened; the host acts on it at its next look at input.
#include "platform/host/sdl/x_faults.h"

#include <SDL.h>

#include <atomic>
#include <string>
#include <utility>

#include "platform/host/live/live_machine.h"
#include "platform/host/live/live_signals.h"
#include "platform/host/sdl/sdl_video.h"

// Last: their macros (None, Status, ...) would clash with the machine's names.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace taglines::sdl {
namespace {

std::atomic<bool> window_lost{false};
bool window_loss_said = false;  // on the program's thread only
std::string program_name;
XErrorHandler passed_on = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
  // A window destroyed by another client: every later request about it fails like this.
  if (error->error_code == BadWindow || error->error_code == BadDrawable) {
    window_lost = true;
    return 0;
  }
  return passed_on != nullptr ? passed_on(display, error) : 0;
}

int OnLostConnection(Display*) {
  ReportProblem(program_name, "the connection to the display was lost");
  EndProcessAtOnce(1);
}

}  // namespace

void WatchXFaults(std::string name) {
  if (!VideoDriverIs("x11") || passed_on != nullptr) return;
  program_name = std::move(name);
  passed_on = XSetErrorHandler(OnXError);
  XSetIOErrorHandler(OnLostConnection);
  // A window destroyed while the program only waits makes no error: its DestroyNotify is
  // the only word of it, and SDL passes X events on only as window-system events.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void NoteWindowSystemEvent(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
      event.syswm.msg->subsystem != SDL_SYSWM_X11) {
    return;
  }
  const XEvent& x_event = event.syswm.msg->msg.x11.event;
  // Heard through the window's own structure events: the window itself is gone.
  if (x_event.type == DestroyNotify &&
      x_event.xdestroywindow.event == x_event.xdestroywindow.window) {
    window_lost = true;
  }
}

bool TakeWindowLost() {
  if (window_loss_said || !window_lost) return false;
  window_loss_said = true;
  ReportProblem(program_name, "its window was destroyed by another program; closing");
  return true;
}

}  // namespace taglines::sdl
