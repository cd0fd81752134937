// The Windows subset draws each top-level window into a picture of its own; this host copies
// that picture onto the surface of a borderless SDL window at the same screen place, so the
// subset's own frame and caption are what the user sees. The subset's timers run off
// WaitForInput, which therefore waits as long as asked (a millisecond more), in one sleep that
// is SDL's own event wait and nothing more, and returns as soon as input arrives (a signal's
// close request wakes it as input does).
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
#include "platform/host/sdl/x_faults.h"
#include "platform/host/tty/text_on_terminal.h"
#include "platform/machine/cp437.h"
#include "platform/machine/machine.h"
#include "platform/windows/cp1252.h"
#include "platform/windows/display.h"

namespace taglines::sdl {
namespace {

constexpr uint16_t kStopIconStyle = 0x10;  // MB_ICONSTOP

std::string Utf8FromCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char byte : text) {
    const char32_t character = win::Cp1252ToUnicode(static_cast<uint8_t>(byte));
    machine::AppendUtf8(character != 0 ? character : U'\uFFFD', out);
  }
  return out;
}

// A top-level window of the subset as shown in SDL.
struct ShownWindow {
  SDL_Window* window = nullptr;
  uint32_t sdl_id = 0;
  std::string title;
  RECT frame{};
  bool visible = false;
  bool topmost = false;
  const win::IconImage* icon = nullptr;
  win::Picture picture;  // kept to draw again when the window's content is lost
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
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(0, &bounds) != 0) return {};
    return {static_cast<int16_t>(std::clamp(bounds.w, 1, static_cast<int>(INT16_MAX))),
            static_cast<int16_t>(std::clamp(bounds.h, 1, static_cast<int>(INT16_MAX)))};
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
    const int width = std::max(1, view.frame.right - view.frame.left);
    const int height = std::max(1, view.frame.bottom - view.frame.top);
    auto [place, created] = windows_.try_emplace(view.id);
    ShownWindow& shown = place->second;
    if (created) {
      shown.window = WindowFor(view, width, height);
      shown.sdl_id = SDL_GetWindowID(shown.window);
      shown.title = view.title;
      shown.topmost = view.topmost;
      shown.frame = view.frame;
    } else {
      if (view.title != shown.title) {
        SDL_SetWindowTitle(shown.window, Utf8FromCp1252(view.title).c_str());
        shown.title = view.title;
      }
      if (view.topmost != shown.topmost) {
        SDL_SetWindowAlwaysOnTop(shown.window, view.topmost ? SDL_TRUE : SDL_FALSE);
        shown.topmost = view.topmost;
      }
      if (view.frame.left != shown.frame.left || view.frame.top != shown.frame.top) {
        SDL_SetWindowPosition(shown.window, view.frame.left, view.frame.top);
      }
      if (width != shown.frame.right - shown.frame.left ||
          height != shown.frame.bottom - shown.frame.top) {
        SDL_SetWindowSize(shown.window, width, height);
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
      SDL_ShowWindow(shown.window);
      SDL_RaiseWindow(shown.window);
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
      SDL_ShowWindow(shown.window);
      SDL_RaiseWindow(shown.window);
      Draw(shown);
    }
  }

  void TopLevelDestroyed(uintptr_t id) override {
    const auto place = windows_.find(id);
    if (place == windows_.end()) return;
    if (!window_lost_) SDL_HideWindow(place->second.window);  // see TopLevelChanged
    parked_.push_back(place->second.window);
    windows_.erase(place);
  }

  void MovePointer(int16_t x, int16_t y) override {
    SDL_WarpMouseGlobal(x, y);
    machine::MoveMouse(x, y);
  }

  void ShowMessageBox(std::string_view text, std::string_view caption, uint16_t style) override {
    const std::string message = Utf8FromCp1252(text);
    const std::string title = Utf8FromCp1252(caption);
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
  // An SDL window, hidden, for a new top-level window: a parked one made over, or a new one.
  SDL_Window* WindowFor(const win::TopLevelView& view, int width, int height) {
    const std::string title = Utf8FromCp1252(view.title);
    if (parked_.empty()) {
      Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
      if (view.topmost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
      SDL_Window* window =
          SDL_CreateWindow(title.c_str(), view.frame.left, view.frame.top, width, height, flags);
      if (window == nullptr) Fail(std::string("cannot open a window: ") + SDL_GetError());
      return window;
    }
    SDL_Window* window = parked_.back();
    parked_.pop_back();
    SDL_SetWindowTitle(window, title.c_str());
    SDL_SetWindowAlwaysOnTop(window, view.topmost ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowPosition(window, view.frame.left, view.frame.top);
    SDL_SetWindowSize(window, width, height);
    return window;
  }

  // Copies the window's picture onto its surface and shows it.
  static void Draw(const ShownWindow& shown) {
    SDL_Surface* surface = SDL_GetWindowSurface(shown.window);
    if (surface == nullptr) return;
    const win::Picture& picture = shown.picture;
    const int width = std::min<int>(picture.width, surface->w);
    const int height = std::min<int>(picture.height, surface->h);
    if (width > 0 && height > 0) {
      if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
      SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGB888, picture.pixels.data(),
                        picture.width * 4, surface->format->format, surface->pixels,
                        surface->pitch);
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

  // The screen position of a window's point (x, y).
  static void ToScreen(uint32_t sdl_id, int x, int y, int& screen_x, int& screen_y) {
    int left = 0, top = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(sdl_id))
      SDL_GetWindowPosition(window, &left, &top);
    screen_x = left + x;
    screen_y = top + y;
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
  std::vector<SDL_Window*> parked_;  // hidden, for top-level windows still to come
  bool waiting_for_input_ = false;   // see StartWaitingForInput
  bool signal_request_passed_on_ = false;
  bool window_lost_ = false;  // said once by TakeWindowLost
};

}  // namespace

void RunWindowsOnDesktop(int argc, char** argv, void (*program)(), const ProgramInfo& info) {
  PrepareLiveMachine(argc, argv, info);
  StartSignalThread();  // before SDL starts threads of its own, so that they have them blocked
  static SdlWindowsHost host(machine::TheMachine().text, ProgramName(argc, argv));
  machine::TheMachine().host = &host;
  if (const std::optional<std::string> problem = StartVideo(info.name, "windows")) {
    host.Fail(*problem);
  }
  WatchXFaults(ProgramName(argc, argv));
  win::InstallDisplay(&host);
  program();
  host.Exit(0);
}

}  // namespace taglines::sdl
