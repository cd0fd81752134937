// The SDL host for the Windows subset: a borderless SDL window for each top-level window, under
// the bookkeeping all desktop hosts share (platform/host/desktop/subset_desktop.h). The wait
// is SDL's own event wait and nothing more. The desktop's step is its own: on X GDK_SCALE,
// else Xft.dpi over 96; on Wayland the output's scale, which SDL applies to a window of the
// compositor's points.
//
// The subset places and sizes its windows itself, as Windows did: each is a dialog to the
// window manager, of a fixed size, and a window the manager mapped elsewhere than asked (i3
// leaves it room for a title bar it then does not draw) is asked once more. With several
// monitors the subset's desktop is the one that holds the pointer as the program starts, as
// RandR names them.
//
// SDL windows are never destroyed while the program runs: SDL wakes its own event wait with a
// message to one of its windows, sent over a second connection to the X server, and on X11 a
// message that arrives after its window is gone is an error that ends the process. A window
// that the subset destroys is hidden and kept for the next top-level window instead, and all
// of them go with the process's connections when it ends.
#include "platform/host/sdl/sdl_windows_host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/desktop/subset_desktop.h"
#include "platform/host/fonts/raster_font.h"
#include "platform/host/live/live_machine.h"
#include "platform/host/live/live_signals.h"
#include "platform/host/sdl/sdl_events.h"
#include "platform/host/sdl/sdl_icon.h"
#include "platform/host/sdl/sdl_keymap.h"
#include "platform/host/sdl/sdl_signals.h"
#include "platform/host/sdl/sdl_video.h"
#include "platform/host/sdl/wayland_faults.h"
#include "platform/host/sdl/x_faults.h"
#include "platform/host/sdl/x_monitors.h"
#include "platform/machine/machine.h"
#include "platform/windows/ansi_code_page.h"
#include "platform/windows/display.h"

// Last: their macros (None, Status, ...) would clash with the machine's names.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace taglines::sdl {
namespace {

using desktop::RealPoint;
using desktop::RealRect;
using desktop::ShownWindow;

constexpr uint16_t kStopIconStyle = 0x10;  // MB_ICONSTOP
constexpr int kPlainDpi = 96;              // what the subset's pictures are drawn for
constexpr int kPlacementLooks = 20;        // how often, and how far apart, a window moved by
constexpr int kPlacementLookMs = 5;        // its manager is looked at for the place asked
constexpr int kMostStep = 16;
// Every window is a borderless one, made hidden to be placed first. On Wayland its size is in
// the compositor's points and the subset's desktop is the output in points; with a high
// density allowed, SDL gives it a buffer of the output's scale and stretches the picture onto
// it by whole pixels, so it shows crisp where a compositor would smooth it.
constexpr Uint32 kWindowFlags =
    SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
// The whole number `text` holds, from 1 to 16; 0 for anything else.
int WholeStep(std::string_view text) {
  int step = 0;
  for (const char digit : text) {
    if (digit < '0' || digit > '9' || step > kMostStep) return 0;
    step = step * 10 + (digit - '0');
  }
  return step <= kMostStep ? step : 0;
}

// The Xft.dpi of X resources `resources` (as xrdb sets them, "Xft.dpi:\t192" a line); 0
// without one.
double XftDpi(std::string_view resources) {
  constexpr std::string_view kEntry = "Xft.dpi:";
  for (size_t line = 0; line < resources.size();) {
    const size_t end = std::min(resources.find('\n', line), resources.size());
    const std::string_view entry = resources.substr(line, end - line);
    if (entry.starts_with(kEntry)) {
      return std::atof(std::string(entry.substr(kEntry.size())).c_str());
    }
    line = end + 1;
  }
  return 0;
}

// The whole step the desktop scales pictures by: GDK_SCALE when it is a whole number, else
// Xft.dpi over 96 rounded down, at least 1 (never the two multiplied, as toolkits take them).
int DesktopStep(const char* gdk_scale, double xft_dpi) {
  if (gdk_scale != nullptr) {
    if (const int step = WholeStep(gdk_scale)) return step;
  }
  return std::clamp(static_cast<int>(xft_dpi / kPlainDpi), 1, kMostStep);
}

// What SDL's X11 driver has behind `window`: its connection and X window; nullopt when the
// driver is another.
std::optional<SDL_SysWMinfo> X11InfoOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return std::nullopt;
  }
  return info;
}

SDL_Window* WindowOf(const ShownWindow& shown) {
  return reinterpret_cast<SDL_Window*>(shown.handle);
}

uintptr_t HandleOf(SDL_Window* window) {
  return reinterpret_cast<uintptr_t>(window);
}

class SdlWindowsHost final : public desktop::SubsetDesktop {
 public:
  using SubsetDesktop::SubsetDesktop;

  // win::Display

  win::RasterFont MatchFont(std::string_view face, int16_t points) override {
    std::optional<win::RasterFont> font = fonts::LoadRasterFont(face, points);
    // Text that silently fails to show would leave an empty dialog on the screen.
    if (!font) {
      Fail("no font to be had for \"" + std::string(face) + "\" at " + std::to_string(points) +
           " points (fontconfig and SDL2_ttf found none)");
    }
    return std::move(*font);
  }

  void ShowMessageBox(std::string_view text, std::string_view caption, uint16_t style) override {
    const std::string message = win::TextAsUtf8(text);
    const std::string title = win::TextAsUtf8(caption);
    SDL_MessageBoxButtonData ok{};
    ok.flags = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    ok.buttonid = 1;
    ok.text = "OK";
    SDL_MessageBoxData box{};
    box.flags = (style & kStopIconStyle) != 0 ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    box.title = title.c_str();
    box.message = message.c_str();
    box.numbuttons = 1;
    box.buttons = &ok;
    int pressed = 0;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
      // The user still learns what the program had to say.
      ReportProblem(title, message);
    }
  }

 private:
  // desktop::SubsetDesktop

  FoundDesktop FindDesktop() override {
    FoundDesktop found;
    ::Display* display = XDisplay();
    SDL_Rect bounds{};
    if (const std::optional<SDL_Rect> monitor = MonitorOfPointer(parked_.back())) {
      bounds = *monitor;
    } else {
      SDL_GetDisplayBounds(0, &bounds);
    }
    found.bounds = {bounds.x, bounds.y, bounds.w, bounds.h};
    const char* resources = display != nullptr ? XResourceManagerString(display) : nullptr;
    // On Wayland SDL shows every point at the output's scale (kWindowFlags): X's settings
    // would multiply it.
    found.step = display == nullptr ? 1
                                    : DesktopStep(std::getenv("GDK_SCALE"),
                                                  XftDpi(resources != nullptr ? resources : ""));
    return found;
  }

  // A parked window made over, or a new one.
  uintptr_t MakeWindow(const win::TopLevelView& view, const RealRect& place) override {
    const std::string title = win::TextAsUtf8(view.title);
    if (parked_.empty()) {
      Uint32 flags = kWindowFlags;
      if (view.topmost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
      SDL_Window* window =
          SDL_CreateWindow(title.c_str(), place.x, place.y, place.width, place.height, flags);
      if (window == nullptr) Fail(std::string("cannot open a window: ") + SDL_GetError());
      return HandleOf(window);
    }
    SDL_Window* window = parked_.back();
    parked_.pop_back();
    SDL_SetWindowTitle(window, title.c_str());
    SDL_SetWindowAlwaysOnTop(window, view.topmost ? SDL_TRUE : SDL_FALSE);
    return HandleOf(window);  // placed as it is shown
  }

  void Retitle(ShownWindow& shown, const std::string& title) override {
    SDL_SetWindowTitle(WindowOf(shown), win::TextAsUtf8(title).c_str());
  }
  void SetTopmost(ShownWindow& shown, bool topmost) override {
    SDL_SetWindowAlwaysOnTop(WindowOf(shown), topmost ? SDL_TRUE : SDL_FALSE);
  }
  // A hidden window is placed as it is shown: each move or resize on X is a few round trips
  // to the server, which a dialog centred after it was made would pay twice.
  void Place(ShownWindow& shown, const RealRect& place, bool, bool) override {
    if ((SDL_GetWindowFlags(WindowOf(shown)) & SDL_WINDOW_HIDDEN) == 0) {
      Reshape(WindowOf(shown), place);
    }
  }
  void SetIcon(ShownWindow& shown, const win::IconImage& icon) override {
    SetWindowIcon(WindowOf(shown), icon);
  }

  // Shows the window above the others, where the subset placed it.
  void ShowWindow(ShownWindow& shown, const RealRect& wanted) override {
    SDL_Window* sdl_window = WindowOf(shown);
    Reshape(sdl_window, wanted);
    SDL_ShowWindow(sdl_window);  // returns once mapped, where the window manager put it
    const std::optional<SDL_SysWMinfo> info = X11InfoOf(sdl_window);
    // Again now that it is shown: SDL's Wayland driver makes the window's toplevel only here,
    // and sends the bounds only to one that exists, before its first picture maps it.
    if (!info) FixSize(sdl_window, wanted);
    SDL_RaiseWindow(sdl_window);
    shown.placed = {wanted.x, wanted.y};
    if (!info) return;
    ::Display* display = info->info.x11.display;
    const ::Window window = info->info.x11.window;
    const auto placed = [&] {
      int x = 0, y = 0;
      ::Window child = 0;
      XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
      return RealPoint{x, y};
    };
    RealPoint now = placed();
    if (now.x != wanted.x || now.y != wanted.y) {
      XMoveWindow(display, window, wanted.x, wanted.y);
      // The manager moves it in its own time; a tenth of a second is plenty for one that will.
      for (int look = 0; look < kPlacementLooks && (now.x != wanted.x || now.y != wanted.y);
           ++look) {
        SDL_Delay(kPlacementLookMs);
        now = placed();
      }
    }
    shown.placed = now;
  }

  void HideWindow(ShownWindow& shown) override { SDL_HideWindow(WindowOf(shown)); }

  // A window that has no surface to show the picture on ends the program, which would
  // otherwise run on unseen.
  void DrawWindow(const ShownWindow& shown) override {
    SDL_Surface* surface = WindowSurface(WindowOf(shown));
    if (surface == nullptr) {
      if (window_lost()) return;  // said already, and closing
      Fail(std::string("cannot show a window: ") + SDL_GetError());
    }
    const int scale = this->scale();
    const win::Picture& picture = shown.picture;
    const int scaled_width = picture.width * scale;
    const int scaled_height = picture.height * scale;
    // At a scale of 1, the common one, the picture goes to the surface as it is.
    const std::vector<uint32_t> scaled =
        scale > 1 ? desktop::ScaledPixels(picture, scale) : std::vector<uint32_t>{};
    const uint32_t* pixels = scale > 1 ? scaled.data() : picture.pixels.data();
    const int width = std::min(scaled_width, surface->w);
    const int height = std::min(scaled_height, surface->h);
    if (width > 0 && height > 0) {
      if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
      SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGB888, pixels, scaled_width * 4,
                        surface->format->format, surface->pixels, surface->pitch);
      if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    }
    SDL_UpdateWindowSurface(WindowOf(shown));
  }

  void DropWindow(ShownWindow& shown) override {
    // SDL would wait for ever for a lost window's unmap to be confirmed.
    if (!window_lost()) SDL_HideWindow(WindowOf(shown));
    parked_.push_back(WindowOf(shown));
  }

  void WarpPointerTo(RealPoint point) override { SDL_WarpMouseGlobal(point.x, point.y); }

  bool WaitOnce(uint64_t milliseconds) override {
    const auto timeout = static_cast<int>(std::min<uint64_t>(milliseconds, INT32_MAX));
    SDL_Event event;
    if (timeout <= 0 || SDL_WaitEventTimeout(&event, timeout) == 0) return false;
    Handle(event);
    HandleWaitingEvents();
    return true;
  }

  bool HandleWaitingEvents() override {
    return sdl::HandleWaitingEvents([this](const SDL_Event& event) { Handle(event); });
  }

  bool SignalRequestsClose() override { return TakeSignalCloseRequest(); }
  bool LostWindowReported() override { return TakeWindowLost(); }
  void RouteSignalsAsCloseRequests() override { sdl::RouteSignalsAsCloseRequests(); }

  // SDL's connection to the X server; nullptr when the display is not X. It is found
  // through a window, the one the first top-level window will get, hidden till then.
  ::Display* XDisplay() {
    if (parked_.empty()) {
      SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, kWindowFlags);
      if (window == nullptr) Fail(std::string("cannot open a window: ") + SDL_GetError());
      parked_.push_back(window);
    }
    const std::optional<SDL_SysWMinfo> info = X11InfoOf(parked_.back());
    return info ? info->info.x11.display : nullptr;
  }

  // Moves and sizes `window` to `place`, asking SDL only for what differs from what it has:
  // on X each of SDL's moves and resizes waits for the server to answer.
  static void Reshape(SDL_Window* window, const RealRect& place) {
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &width, &height);
    if (x != place.x || y != place.y) SDL_SetWindowPosition(window, place.x, place.y);
    if (width == place.width && height == place.height) return;
    // The bounds first, or SDL holds the new size within the old ones. SDL's X11 driver gives
    // a window of fixed size its bounds with each resize.
    if (!X11InfoOf(window)) FixSize(window, place);
    SDL_SetWindowSize(window, place.width, place.height);
  }

  // Gives `window` the least and the greatest size of `place`: a window of one size, which
  // is what a tiling compositor (sway) reads as a dialog to float at its own size rather
  // than a window to tile; SDL's Wayland driver sets no such bounds for a fixed window.
  static void FixSize(SDL_Window* window, const RealRect& place) {
    SDL_SetWindowMinimumSize(window, 1, 1);  // so that the new greatest is never below it
    SDL_SetWindowMaximumSize(window, place.width, place.height);
    SDL_SetWindowMinimumSize(window, place.width, place.height);
  }

  static uintptr_t HandleOfId(uint32_t sdl_id) { return HandleOf(SDL_GetWindowFromID(sdl_id)); }

  void Handle(const SDL_Event& event) {
    if (HandleKeyOrWindowSystemEvent(event)) return;
    switch (event.type) {
      case SDL_QUIT:
        win::RequestClose(0);
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
          CloseAsked(HandleOfId(event.window.windowID));
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                   event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          Exposed(HandleOfId(event.window.windowID));
        }
        break;
      case SDL_MOUSEMOTION:
        PointerAt(HandleOfId(event.motion.windowID), event.motion.x, event.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        ButtonAt(HandleOfId(event.button.windowID), event.button.x, event.button.y,
                 MouseButtonBit(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
        break;
      default:
        break;
    }
  }

  std::vector<SDL_Window*> parked_;  // hidden, for top-level windows still to come
};

}  // namespace

void RunWindowsOnDesktop(int argc, char** argv, void (*program)(), const ProgramInfo& info) {
  PrepareLiveMachine(argc, argv, info);
  StartSignalThread();  // before SDL starts threads of its own, so that they have them blocked
  static SdlWindowsHost host(machine::TheMachine().text, ProgramName(argc, argv));
  machine::TheMachine().host = &host;
  if (const std::optional<std::string> problem =
          StartVideo(info.name, "windows", ProgramName(argc, argv))) {
    host.Fail(*problem);
  }
  // Read as SDL makes each window.
  SDL_SetHint(SDL_HINT_X11_WINDOW_TYPE, "_NET_WM_WINDOW_TYPE_DIALOG");
  WatchXFaults(ProgramName(argc, argv));
  WatchWaylandFaults(ProgramName(argc, argv));
  win::InstallDisplay(&host);
  program();
  host.Exit(0);
}

}  // namespace taglines::sdl
