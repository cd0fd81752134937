// The SDL host for DOS graphics programs: SDL's window, events and event wait under the
// pacing all desktop hosts share (platform/host/desktop/dos_desktop.h).
#include "platform/host/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "platform/host/desktop/dos_desktop.h"
#include "platform/host/live/live_machine.h"
#include "platform/host/live/live_signals.h"
#include "platform/host/sdl/sdl_events.h"
#include "platform/host/sdl/sdl_keymap.h"
#include "platform/host/sdl/sdl_screen.h"
#include "platform/host/sdl/sdl_signals.h"
#include "platform/host/sdl/sdl_video.h"
#include "platform/host/sdl/wayland_faults.h"
#include "platform/host/sdl/x_faults.h"
#include "platform/machine/machine.h"

namespace taglines::sdl {
namespace {

class SdlHost final : public desktop::DosDesktop {
 public:
  SdlHost(machine::TextScreen& screen, std::string program_name, const ProgramInfo& info)
      : DosDesktop(screen),
        program_name_(std::move(program_name)),
        window_class_(info.name),
        window_title_(info.title),
        window_icon_(info.icon) {}

  [[noreturn]] void Exit(uint8_t exit_code) override {
    // The window goes with the process's connection to the display (see SdlScreen::Close).
    CloseGraphicsScreen();
    FinishText();
    std::exit(exit_code);
  }

  bool OpenGraphicsScreen() override {
    if (screen_.is_open()) return true;
    // The program says in its own words that graphics failed; the host says why, once.
    if (const std::optional<std::string> problem =
            StartVideo(window_class_, "graphics", program_name_)) {
      ReportProblem(program_name_, *problem);
      return false;
    }
    WatchXFaults(program_name_);
    WatchWaylandFaults(program_name_);
    if (!screen_.Open(machine::TheMachine().settings.window_scale, window_title_, window_icon_,
                      waiting_for_input())) {
      ReportProblem(program_name_, std::string("cannot open a window: ") + SDL_GetError());
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return false;
    }
    ScreenOpened();
    return true;
  }
  void CloseGraphicsScreen() override {
    // SDL would wait for ever for a lost window's unmap to be confirmed.
    if (!window_lost_) screen_.Close();
  }

  void MouseMoved(int16_t x, int16_t y) override {
    if (!screen_.is_open() || SDL_GetMouseFocus() != screen_.window()) return;
    int window_x, window_y;
    screen_.ToWindow(x, y, window_x, window_y);
    SDL_WarpMouseInWindow(screen_.window(), window_x, window_y);
  }

 private:
  // desktop::DosDesktop

  bool ScreenIsOpen() const override { return screen_.is_open(); }
  void ShowScreen() override { screen_.Show(); }
  void PresentScreen(const machine::Vga& vga, const machine::Mouse& mouse) override {
    screen_.Present(vga, mouse);
  }
  bool HandleWaitingEvents() override {
    return sdl::HandleWaitingEvents([this](const SDL_Event& event) { Handle(event); });
  }
  bool WaitForEvent(uint32_t milliseconds) override {
    SDL_Event event;
    const int timeout = milliseconds == kForever
                            ? -1
                            : static_cast<int>(std::min<uint32_t>(milliseconds, INT32_MAX));
    if (!SDL_WaitEventTimeout(&event, timeout)) return false;
    Handle(event);
    return true;
  }
  bool TakeCloseRequest() override {
    bool close = false;
    if (TakeWindowLost()) {
      window_lost_ = true;
      close = true;
    }
    return TakeSignalCloseRequest() || close;
  }
  void RouteSignalsAsCloseRequests() override { sdl::RouteSignalsAsCloseRequests(); }

  void Handle(const SDL_Event& event) {
    // Alt+Enter is the host's own, before the program could see it as Enter.
    if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_RETURN &&
        (event.key.keysym.mod & KMOD_ALT)) {
      screen_.ToggleFullScreen();
      ScreenInvalidated();
      return;
    }
    if (HandleKeyOrWindowSystemEvent(event)) return;
    switch (event.type) {
      case SDL_QUIT:
        CloseRequested();
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) CloseRequested();
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_EXPOSED) {
          screen_.Invalidate();
          ScreenInvalidated();
        }
        if ((event.window.event == SDL_WINDOWEVENT_MOVED ||
             event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) &&
            screen_.FitToDisplayShownOn()) {
          ScreenInvalidated();
        }
        break;
      case SDL_MOUSEMOTION: {
        int x, y;
        screen_.ToScreen(event.motion.x, event.motion.y, x, y);
        machine::MoveMouse(x, y);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
        ButtonPressed(MouseButtonBit(event.button.button));
        break;
      case SDL_MOUSEBUTTONUP:
        ButtonReleased(MouseButtonBit(event.button.button));
        break;
      default:
        break;
    }
  }

  std::string program_name_;  // as it was started, for messages
  std::string window_class_;
  std::string window_title_;
  const machine::IconImage* window_icon_;
  SdlScreen screen_;
  bool window_lost_ = false;  // said once by TakeWindowLost
};

}  // namespace

void RunOnDesktop(int argc, char** argv, void (*program)(), const ProgramInfo& info) {
  PrepareLiveMachine(argc, argv, info);
  StartSignalThread();  // before SDL starts threads of its own, so that they have them blocked
  static SdlHost host(machine::TheMachine().text, ProgramName(argc, argv), info);
  machine::TheMachine().host = &host;
  program();
  host.Exit(0);
}

}  // namespace taglines::sdl
