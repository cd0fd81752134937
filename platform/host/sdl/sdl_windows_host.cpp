// The Windows subset draws each top-level window into a picture of its own; this host copies
// that picture onto the surface of a borderless SDL window at the same screen place, so the
// subset's own frame and caption are what the user sees. The subset's timers run off
// WaitForInput, which therefore waits as long as asked (a millisecond more), in one sleep that
// is SDL's own event wait and nothing more, and returns as soon as input arrives (a signal's
// close request wakes it as input does).
//
// On a screen of high density every picture is shown scaled by whole pixels, as the DOS host
// scales the VGA: the subset's desktop is the display in steps of that scale, so what the user
// sees is exactly the sim host's picture scaled, crisp, and a font is never drawn at a size its
// dialog was not laid out for. The step is the desktop's own (on X GDK_SCALE, else Xft.dpi
// over 96; on Wayland the output's scale, which SDL applies to a window of the compositor's
// points) or TAGLINES_SCALE.
//
// The subset places and sizes its windows itself, as Windows did: each is a dialog to the
// window manager, of a fixed size, and a window the manager mapped elsewhere than asked (i3
// leaves it room for a title bar it then does not draw) is asked once more. The pointer the
// program moves goes where its window really is. With several monitors the subset's desktop is
// the one that holds the pointer as the program starts, as RandR names them.
//
// Windows are shown only when the program first waits for input, with their finished
// pictures; signals become close requests from then on, so a signal that came before never
// shows a window.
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
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
#include "platform/host/tty/text_on_terminal.h"
#include "platform/machine/machine.h"
#include "platform/machine/utf8.h"
#include "platform/windows/ansi_code_page.h"
#include "platform/windows/display.h"

// Last: their macros (None, Status, ...) would clash with the machine's names.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace taglines::sdl {
namespace {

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
// The smallest desktop Windows 3.1 ran on, which its dialogs were laid out to fit.
constexpr int kLeastDesktopWidth = 640;
constexpr int kLeastDesktopHeight = 480;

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

// A top-level window of the subset as shown in SDL.
struct ShownWindow {
  SDL_Window* window = nullptr;
  uint32_t sdl_id = 0;
  std::string title;
  RECT frame{};        // in the subset's pixels
  SDL_Point placed{};  // where the window really is on the screen, once shown
  bool visible = false;
  bool topmost = false;
  const win::IconImage* icon = nullptr;
  win::Picture picture;  // kept to draw again when the window's content is lost
};

// The display the subset's desktop covers, and the whole scale its pixels are shown at. Out
// of the host's class: a nested class with member initialisers is not yet default-constructible
// where the enclosing class uses it, to clang.
struct Desktop {
  SDL_Rect bounds{0, 0, kLeastDesktopWidth, kLeastDesktopHeight};  // real pixels
  int scale = 1;
};

class SdlWindowsHost final : public tty::TextOnTerminal, public win::Display {
 public:
  SdlWindowsHost(machine::TextScreen& screen, std::string program_name)
      : TextOnTerminal(screen), program_name_(std::move(program_name)) {}

  // Says `problem` on standard error as this program's and ends it with exit code 1.
  [[noreturn]] void Fail(const std::string& problem) {
    ReportProblem(program_name_, problem);
    Exit(1);
  }

  // machine::Host

  [[noreturn]] void Exit(uint8_t exit_code) override {
    // No SDL_Quit: it would destroy the windows and then read the server's answers on the
    // wake-up connection, where a late wake-up message to a destroyed window is fatal.
    FinishText();
    std::exit(exit_code);
  }

  void PollInput() override { TakeEvents(); }

  void Wait(uint32_t milliseconds) override {
    StartWaitingForInput();
    const uint64_t end = Milliseconds() + milliseconds;
    for (uint64_t now = Milliseconds(); now < end; now = Milliseconds()) {
      TakeEvents();
      WaitOnce(end - now);
    }
    TakeEvents();
  }

  void WaitForInput(uint32_t timeout_ms) override {
    StartWaitingForInput();
    // SDL's wait reads what the X server sent before it sleeps, so at rest this is that one
    // call: every extra look at the queue is a read of the X socket, at each timer tick. It
    // is asked for a millisecond more than the timeout, since it counts in whole ticks and
    // could wake just short of the timer, which would cost a second wait of a millisecond.
    if (TakeCloseRequests()) return;
    WaitOnce(uint64_t{timeout_ms} + 1);
  }

  // win::Display

  win::DesktopSize Size() override {
    const Desktop& desktop = TheDesktop();
    const auto pixels = [&desktop](int real) {
      return static_cast<int16_t>(std::clamp(real / desktop.scale, 1, int{INT16_MAX}));
    };
    return {pixels(desktop.bounds.w), pixels(desktop.bounds.h)};
  }

  win::RasterFont MatchFont(std::string_view face, int16_t points) override {
    std::optional<win::RasterFont> font = fonts::LoadRasterFont(face, points);
    // Text that silently fails to show would leave an empty dialog on the screen.
    if (!font) {
      Fail("no font to be had for \"" + std::string(face) + "\" at " + std::to_string(points) +
           " points (fontconfig and SDL2_ttf found none)");
    }
    return std::move(*font);
  }

  void TopLevelChanged(const win::TopLevelView& view) override {
    // Once a window is gone, SDL would wait for ever for its map or unmap to be confirmed:
    // the program is closing and shows nothing more.
    if (window_lost_) return;
    const SDL_Rect on_screen = OnScreen(view.frame);
    auto [place, created] = windows_.try_emplace(view.id);
    ShownWindow& shown = place->second;
    if (created) {
      shown.window = WindowFor(view, on_screen);
      shown.sdl_id = SDL_GetWindowID(shown.window);
      shown.title = view.title;
      shown.topmost = view.topmost;
      shown.frame = view.frame;
    } else {
      if (view.title != shown.title) {
        SDL_SetWindowTitle(shown.window, win::TextAsUtf8(view.title).c_str());
        shown.title = view.title;
      }
      if (view.topmost != shown.topmost) {
        SDL_SetWindowAlwaysOnTop(shown.window, view.topmost ? SDL_TRUE : SDL_FALSE);
        shown.topmost = view.topmost;
      }
      const SDL_Rect was = OnScreen(shown.frame);
      if (on_screen.x != was.x || on_screen.y != was.y) {
        SDL_SetWindowPosition(shown.window, on_screen.x, on_screen.y);
      }
      if (on_screen.w != was.w || on_screen.h != was.h) {
        SDL_SetWindowSize(shown.window, on_screen.w, on_screen.h);
      }
      shown.frame = view.frame;
    }
    if (view.icon != shown.icon) {
      if (view.icon != nullptr) SetWindowIcon(shown.window, *view.icon);
      shown.icon = view.icon;
    }
    if (view.picture != nullptr) shown.picture = *view.picture;
    if (!waiting_for_input_) {
      shown.visible = view.visible;  // shown when the program first waits
      return;
    }
    if (view.visible && !shown.visible) {
      Show(shown);
    } else if (!view.visible && shown.visible) {
      SDL_HideWindow(shown.window);
    }
    shown.visible = view.visible;
    if (shown.visible) Draw(shown);
  }

  // The first wait for input: the windows the program made visible are shown now, and
  // signals are close requests from here on.
  void StartWaitingForInput() {
    if (waiting_for_input_) return;
    waiting_for_input_ = true;
    RouteSignalsAsCloseRequests();  // does not return when a signal is ending the process
    for (auto& [id, shown] : windows_) {
      if (!shown.visible) continue;
      Show(shown);
      Draw(shown);
    }
    if (pointer_) WarpPointer();
  }

  void TopLevelDestroyed(uintptr_t id) override {
    const auto place = windows_.find(id);
    if (place == windows_.end()) return;
    if (!window_lost_) SDL_HideWindow(place->second.window);  // see TopLevelChanged
    parked_.push_back(place->second.window);
    windows_.erase(place);
  }

  void MovePointer(int16_t x, int16_t y) override {
    machine::MoveMouse(x, y);
    pointer_ = SDL_Point{x, y};
    // Before the first wait the windows are not on the screen yet: it moves when they are.
    if (waiting_for_input_) WarpPointer();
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
  // The desktop, found the first time it is asked for: the monitor that holds the pointer,
  // at the step TAGLINES_SCALE sets, else the desktop's own, at most what leaves the subset a
  // desktop of 640 × 480.
  const Desktop& TheDesktop() {
    if (desktop_) return *desktop_;
    desktop_.emplace();
    ::Display* display = XDisplay();
    if (const std::optional<SDL_Rect> monitor = MonitorOfPointer(parked_.back())) {
      desktop_->bounds = *monitor;
    } else {
      SDL_GetDisplayBounds(0, &desktop_->bounds);
    }
    const char* resources = display != nullptr ? XResourceManagerString(display) : nullptr;
    const auto setting = static_cast<int>(machine::TheMachine().settings.window_scale);
    // On Wayland SDL shows every point at the output's scale (kWindowFlags): X's settings
    // would multiply it.
    const int wanted =
        setting != 0 ? setting
        : display == nullptr
            ? 1
            : DesktopStep(std::getenv("GDK_SCALE"), XftDpi(resources != nullptr ? resources : ""));
    const int fits =
        std::min(desktop_->bounds.w / kLeastDesktopWidth, desktop_->bounds.h / kLeastDesktopHeight);
    desktop_->scale = std::clamp(wanted, 1, std::max(1, fits));
    return *desktop_;
  }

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

  // Shows `shown`'s window above the others, where the subset placed it.
  void Show(ShownWindow& shown) {
    SDL_ShowWindow(shown.window);  // returns once mapped, where the window manager put it
    const SDL_Rect wanted = OnScreen(shown.frame);
    // Again now that it is shown: SDL's Wayland driver makes the window's toplevel only here,
    // and sends the bounds only to one that exists, before its first picture maps it.
    FixSize(shown.window, wanted);
    SDL_RaiseWindow(shown.window);
    shown.placed = {wanted.x, wanted.y};
    const std::optional<SDL_SysWMinfo> info = X11InfoOf(shown.window);
    if (!info) return;
    ::Display* display = info->info.x11.display;
    const ::Window window = info->info.x11.window;
    const auto placed = [&] {
      int x = 0, y = 0;
      ::Window child = 0;
      XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
      return SDL_Point{x, y};
    };
    SDL_Point now = placed();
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

  // Moves the real pointer to the subset's point `pointer_`: onto the window that holds it,
  // where that window really is.
  void WarpPointer() {
    const Desktop& desktop = TheDesktop();
    const SDL_Point point = *pointer_;
    pointer_.reset();
    SDL_Point real{desktop.bounds.x + point.x * desktop.scale,
                   desktop.bounds.y + point.y * desktop.scale};
    for (const auto& [id, shown] : windows_) {
      const RECT& frame = shown.frame;
      if (shown.visible && point.x >= frame.left && point.x < frame.right && point.y >= frame.top &&
          point.y < frame.bottom) {
        real = {shown.placed.x + (point.x - frame.left) * desktop.scale,
                shown.placed.y + (point.y - frame.top) * desktop.scale};
        break;
      }
    }
    SDL_WarpMouseGlobal(real.x, real.y);
  }

  // Where the subset's `frame` is on the screen, in real pixels.
  SDL_Rect OnScreen(const RECT& frame) {
    const Desktop& desktop = TheDesktop();
    return {desktop.bounds.x + frame.left * desktop.scale,
            desktop.bounds.y + frame.top * desktop.scale,
            std::max(1, frame.right - frame.left) * desktop.scale,
            std::max(1, frame.bottom - frame.top) * desktop.scale};
  }

  // An SDL window, hidden, for a new top-level window at `place`: a parked one made over, or
  // a new one.
  SDL_Window* WindowFor(const win::TopLevelView& view, const SDL_Rect& place) {
    const std::string title = win::TextAsUtf8(view.title);
    if (parked_.empty()) {
      Uint32 flags = kWindowFlags;
      if (view.topmost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
      SDL_Window* window =
          SDL_CreateWindow(title.c_str(), place.x, place.y, place.w, place.h, flags);
      if (window == nullptr) Fail(std::string("cannot open a window: ") + SDL_GetError());
      return window;
    }
    SDL_Window* window = parked_.back();
    parked_.pop_back();
    SDL_SetWindowTitle(window, title.c_str());
    SDL_SetWindowAlwaysOnTop(window, view.topmost ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowPosition(window, place.x, place.y);
    FixSize(window, place);  // first, or SDL holds the new size within the old bounds
    SDL_SetWindowSize(window, place.w, place.h);
    return window;
  }

  // Gives `window` the least and the greatest size of `place`: a window of one size, which
  // is what a tiling compositor (sway) reads as a dialog to float at its own size rather
  // than a window to tile; SDL's Wayland driver sets no such bounds for a fixed window.
  static void FixSize(SDL_Window* window, const SDL_Rect& place) {
    SDL_SetWindowMinimumSize(window, 1, 1);  // so that the new greatest is never below it
    SDL_SetWindowMaximumSize(window, place.w, place.h);
    SDL_SetWindowMinimumSize(window, place.w, place.h);
  }

  // Copies the window's picture, scaled by whole pixels, onto its surface and shows it; a window
  // that has no surface to show it on ends the program, which would otherwise run on unseen.
  void Draw(const ShownWindow& shown) {
    SDL_Surface* surface = WindowSurface(shown.window);
    if (surface == nullptr) {
      if (window_lost_) return;  // said already, and closing
      Fail(std::string("cannot show a window: ") + SDL_GetError());
    }
    const int scale = TheDesktop().scale;
    const win::Picture& picture = shown.picture;
    const int scaled_width = picture.width * scale;
    const int scaled_height = picture.height * scale;
    // At a scale of 1, the common one, the picture goes to the surface as it is.
    std::vector<uint32_t> scaled;
    if (scale > 1) {
      scaled.reserve(static_cast<size_t>(scaled_width) * static_cast<size_t>(scaled_height));
      for (int y = 0; y < scaled_height; ++y) {
        for (int x = 0; x < scaled_width; ++x) scaled.push_back(picture.At(x / scale, y / scale));
      }
    }
    const uint32_t* pixels = scale > 1 ? scaled.data() : picture.pixels.data();
    const int width = std::min(scaled_width, surface->w);
    const int height = std::min(scaled_height, surface->h);
    if (width > 0 && height > 0) {
      if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
      SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGB888, pixels, scaled_width * 4,
                        surface->format->format, surface->pixels, surface->pitch);
      if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    }
    SDL_UpdateWindowSurface(shown.window);
  }

  ShownWindow* FindShown(uint32_t sdl_id) {
    for (auto& [id, shown] : windows_) {
      if (shown.sdl_id == sdl_id) return &shown;
    }
    return nullptr;
  }
  uintptr_t IdOf(uint32_t sdl_id) const {
    for (const auto& [id, shown] : windows_) {
      if (shown.sdl_id == sdl_id) return id;
    }
    return 0;
  }

  // Waits up to `milliseconds` for an event and handles what came; true when something did.
  bool WaitOnce(uint64_t milliseconds) {
    const auto timeout = static_cast<int>(std::min<uint64_t>(milliseconds, INT32_MAX));
    SDL_Event event;
    if (timeout <= 0 || SDL_WaitEventTimeout(&event, timeout) == 0) return false;
    Handle(event);
    TakeEvents();
    return true;
  }

  // Handles every waiting event, and a close request from a signal or a lost window not yet
  // passed on; true when there was any.
  bool TakeEvents() {
    bool any = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      Handle(event);
      any = true;
    }
    return TakeCloseRequests() || any;
  }

  // Passes on a close request from a signal or a lost window not yet passed on, without a
  // look at SDL's queue; true when there was one.
  bool TakeCloseRequests() {
    bool close = false;
    if (TakeWindowLost()) {
      window_lost_ = true;
      close = true;
    }
    if (TakeSignalCloseRequest() && !signal_request_passed_on_) {
      signal_request_passed_on_ = true;
      close = true;
    }
    if (close) win::RequestClose(0);
    return close;
  }

  // The subset's screen position of the point (x, y) in real pixels of a window: from the
  // window's own frame, wherever the window manager keeps the window.
  void ToScreen(uint32_t sdl_id, int x, int y, int& screen_x, int& screen_y) {
    const int scale = TheDesktop().scale;
    // Rounded down on both sides of the window's edge, so that no pixel is shared.
    const auto subset = [scale](int real) { return (real >= 0 ? real : real - scale + 1) / scale; };
    RECT frame{};
    if (const ShownWindow* shown = FindShown(sdl_id)) frame = shown->frame;
    screen_x = frame.left + subset(x);
    screen_y = frame.top + subset(y);
  }

  void Handle(const SDL_Event& event) {
    if (HandleKeyOrWindowSystemEvent(event)) return;
    switch (event.type) {
      case SDL_QUIT:
        win::RequestClose(0);
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
          if (const uintptr_t id = IdOf(event.window.windowID)) win::RequestClose(id);
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                   event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          if (const ShownWindow* shown = FindShown(event.window.windowID);
              shown != nullptr && shown->visible) {
            Draw(*shown);
          }
        }
        break;
      case SDL_MOUSEMOTION: {
        int x = 0, y = 0;
        ToScreen(event.motion.windowID, event.motion.x, event.motion.y, x, y);
        machine::MoveMouse(x, y);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // The press or release belongs where it happened, which the last motion need not be.
        int x = 0, y = 0;
        ToScreen(event.button.windowID, event.button.x, event.button.y, x, y);
        machine::MoveMouse(x, y);
        const uint16_t bit = MouseButtonBit(event.button.button);
        const uint16_t held = machine::TheMachine().mouse.buttons;
        machine::SetMouseButtons(event.type == SDL_MOUSEBUTTONDOWN
                                     ? static_cast<uint16_t>(held | bit)
                                     : static_cast<uint16_t>(held & ~bit));
        break;
      }
      default:
        break;
    }
  }

  std::string program_name_;
  std::map<uintptr_t, ShownWindow> windows_;
  std::vector<SDL_Window*> parked_;   // hidden, for top-level windows still to come
  std::optional<Desktop> desktop_;    // see TheDesktop
  std::optional<SDL_Point> pointer_;  // where the program last moved it, till it is moved
  bool waiting_for_input_ = false;    // see StartWaitingForInput
  bool signal_request_passed_on_ = false;
  bool window_lost_ = false;  // said once by TakeWindowLost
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
