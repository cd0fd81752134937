// One look at the pointer and one at the monitors, each a request to the server, made once
// as a window opens.
#include "platform/host/sdl/x_monitors.h"

// Last: their macros (None, Status, ...) would clash with the machine's names.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace taglines::sdl {
namespace {

constexpr int kMonitorsVersion = 105;  // RandR 1.5 brought monitors

}  // namespace

std::optional<SDL_Rect> MonitorOfPointer(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
      info.subsystem != SDL_SYSWM_X11) {
    return std::nullopt;
  }
  Display* display = info.info.x11.display;
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  if (!XRRQueryExtension(display, &event_base, &error_base) ||
      !XRRQueryVersion(display, &major, &minor) || major * 100 + minor < kMonitorsVersion) {
    return std::nullopt;
  }
  const Window root = DefaultRootWindow(display);
  Window root_back = 0, child = 0;
  int x = 0, y = 0, window_x = 0, window_y = 0;
  unsigned buttons = 0;
  if (!XQueryPointer(display, root, &root_back, &child, &x, &y, &window_x, &window_y, &buttons)) {
    return std::nullopt;
  }
  int count = 0;
  XRRMonitorInfo* monitors = XRRGetMonitors(display, root, True, &count);
  std::optional<SDL_Rect> found;
  for (int i = 0; i < count && !found; ++i) {
    const XRRMonitorInfo& monitor = monitors[i];
    if (x >= monitor.x && x < monitor.x + monitor.width && y >= monitor.y &&
        y < monitor.y + monitor.height) {
      found = SDL_Rect{monitor.x, monitor.y, monitor.width, monitor.height};
    }
  }
  if (monitors != nullptr) XRRFreeMonitors(monitors);
  return found;
}

}  // namespace taglines::sdl
