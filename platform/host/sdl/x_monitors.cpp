// Each look (the pointer, the monitors, a window's place) is one request to the server, made
// as a window opens or changes to or from full screen.
#include "platform/host/sdl/x_monitors.h"

// Last: their macros (None, Status, ...) would clash with the machine's names.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace taglines::sdl {
namespace {

constexpr int kMonitorsVersion = 105;  // RandR 1.5 brought monitors

// The X connection and window of `window`; false when it is not an X window.
bool XWindowOf(SDL_Window* window, Display*& display, Window& x_window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
      info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  display = info.info.x11.display;
  x_window = info.info.x11.window;
  return true;
}

// The RandR monitor that holds screen pixel (`x`, `y`).
std::optional<SDL_Rect> MonitorAt(Display* display, int x, int y) {
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  if (!XRRQueryExtension(display, &event_base, &error_base) ||
      !XRRQueryVersion(display, &major, &minor) || major * 100 + minor < kMonitorsVersion) {
    return std::nullopt;
  }
  int count = 0;
  XRRMonitorInfo* monitors = XRRGetMonitors(display, DefaultRootWindow(display), True, &count);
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

}  // namespace

std::optional<SDL_Rect> MonitorOfPointer(SDL_Window* window) {
  Display* display = nullptr;
  Window x_window = 0;
  if (!XWindowOf(window, display, x_window)) return std::nullopt;
  Window root_back = 0, child = 0;
  int x = 0, y = 0, window_x = 0, window_y = 0;
  unsigned buttons = 0;
  if (!XQueryPointer(display, DefaultRootWindow(display), &root_back, &child, &x, &y, &window_x,
                     &window_y, &buttons)) {
    return std::nullopt;
  }
  return MonitorAt(display, x, y);
}

std::optional<SDL_Rect> MonitorOfWindow(SDL_Window* window) {
  Display* display = nullptr;
  Window x_window = 0;
  if (!XWindowOf(window, display, x_window)) return std::nullopt;
  XWindowAttributes attributes{};
  int left = 0, top = 0;
  Window child = 0;
  if (!XGetWindowAttributes(display, x_window, &attributes) ||
      !XTranslateCoordinates(display, x_window, DefaultRootWindow(display), 0, 0, &left, &top,
                             &child)) {
    return std::nullopt;
  }
  return MonitorAt(display, left + attributes.width / 2, top + attributes.height / 2);
}

bool PlaceUnmanagedWindow(SDL_Window* window, const SDL_Rect& area) {
  Display* display = nullptr;
  Window x_window = 0;
  if (!XWindowOf(window, display, x_window)) return false;
  // Every window manager that decorates or tiles takes a window in under a frame of its own.
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, x_window, &root, &parent, &children, &count)) return false;
  if (children != nullptr) XFree(children);
  if (parent != root) return false;
  XMoveResizeWindow(display, x_window, area.x, area.y, static_cast<unsigned>(area.w),
                    static_cast<unsigned>(area.h));
  XFlush(display);
  return true;
}

}  // namespace taglines::sdl
