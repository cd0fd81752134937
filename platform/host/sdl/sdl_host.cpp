// The SDL host. The programs poll in tight loops, as they did on DOS; when a poll finds
// nothing new the host sleeps in SDL_WaitEventTimeout until an event comes, the next frame is
// due or what the program reads of the clock can change, so a waiting program costs nothing
// and still reacts within a frame.
//
// The window stays hidden while the program draws its first picture, and no poll sleeps or
// presents then: the program "first waits for input" at a look at its input with nothing new
// and nothing drawn since the look before. There the window is shown with the finished
// picture, signals become close requests (so one that came before never shows the window),
// and the 60 Hz pacing starts.
#include "platform/host/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <utility>

#include "platform/host/live/held_buttons.h"
#include "platform/host/live/live_machine.h"
#include "platform/host/live/live_signals.h"
#include "platform/host/live/screen_pacing.h"
#include "platform/host/sdl/sdl_events.h"
#include "platform/host/sdl/sdl_keymap.h"
#include "platform/host/sdl/sdl_screen.h"
#include "platform/host/sdl/sdl_signals.h"
#include "platform/host/sdl/sdl_video.h"
#include "platform/host/sdl/wayland_faults.h"
#include "platform/host/sdl/x_faults.h"
#include "platform/host/tty/text_on_terminal.h"
#include "platform/machine/machine.h"

namespace taglines::sdl {
namespace {

constexpr uint32_t kForever = UINT32_MAX;
constexpr uint32_t kMinuteMs = 60'000;
constexpr uint16_t kEscapeKeyWord = 0x011B;
// How often Esc is pressed again while a close request waits for the program to act.
constexpr uint32_t kEscapeAgainMs = 250;

class SdlHost final : public tty::TextOnTerminal {
 public:
  SdlHost(machine::TextScreen& screen, std::string program_name, const ProgramInfo& info)
      : TextOnTerminal(screen),
        program_name_(std::move(program_name)),
        window_class_(info.name),
        window_title_(info.title),
        window_icon_(info.icon) {}

  machine::LocalTime Now() override {
    // A program that only watches the clock still gets its window kept alive.
    TakeEvents();
    PresentIfDue();
    read_the_clock_ = true;
    return TextOnTerminal::Now();
  }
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
                      waiting_for_input_)) {
      ReportProblem(program_name_, std::string("cannot open a window: ") + SDL_GetError());
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return false;
    }
    next_frame_ms_ = SDL_GetTicks();
    pacing_.Opened(SDL_GetTicks64());
    return true;
  }
  void CloseGraphicsScreen() override {
    // SDL would wait for ever for a lost window's unmap to be confirmed.
    if (!window_lost_) screen_.Close();
  }

  void PollInput() override {
    FlushText();
    buttons_.Polled();
    ReleaseDueButtons();
    if (!waiting_for_input_) {
      if (!pacing_.WaitsNow(SDL_GetTicks64())) return;
      StartWaitingForInput();
    }
    TakeEvents();
    if (busy_polls_ > 0) {
      --busy_polls_;
      PresentIfDue();
      return;
    }
    PresentIfDue();
    if (PressEscapeAgainIfDue()) return;
    WaitForEvent(MillisecondsToWake());
    ReleaseDueButtons();
    PresentIfDue();
  }

  void Wait(uint32_t milliseconds) override {
    FlushText();
    if (!waiting_for_input_) StartWaitingForInput();
    const uint32_t end = SDL_GetTicks() + milliseconds;
    for (;;) {
      ReleaseDueButtons();
      TakeEvents();
      PresentIfDue();
      const uint32_t now = SDL_GetTicks();
      if (static_cast<int32_t>(end - now) <= 0) return;
      if (!screen_.is_open()) {
        SDL_Delay(end - now);
        return;
      }
      WaitForEvent(std::min(end - now, MillisecondsToWake()));
    }
  }

  void MouseMoved(int16_t x, int16_t y) override {
    if (!screen_.is_open() || SDL_GetMouseFocus() != screen_.window()) return;
    int window_x, window_y;
    screen_.ToWindow(x, y, window_x, window_y);
    SDL_WarpMouseInWindow(screen_.window(), window_x, window_y);
  }

 private:
  bool Dirty() const { return pacing_.Changed(); }

  // The program has drawn its first picture and waits: show it, and from now on take signals
  // as close requests. Nothing happens while no window is open: a program that ends from
  // text mode was never in a loop of its window.
  void StartWaitingForInput() {
    if (!screen_.is_open()) return;
    waiting_for_input_ = true;
    RouteSignalsAsCloseRequests();  // does not return when a signal is ending the process
    screen_.Show();
    next_frame_ms_ = SDL_GetTicks();
    PresentIfDue();
  }

  // How long the host may sleep: for ever while nothing can change, else until the next
  // frame of a changed screen, a held-on button's release, or, when the program reads the
  // clock, the next minute, the finest part of it that an applet's clock shows.
  uint32_t MillisecondsToWake() {
    uint32_t wake = std::min(Dirty() ? MillisecondsToFrame() : kForever, MillisecondsToRelease());
    if (close_requested_) {
      const auto left = static_cast<int32_t>(next_escape_ms_ - SDL_GetTicks());
      wake = std::min<uint32_t>(wake, left > 0 ? static_cast<uint32_t>(left) : 0);
    }
    if (read_the_clock_) {
      const uint32_t into_minute = LocalTimeNow().milliseconds_since_midnight % kMinuteMs;
      wake = std::min(wake, kMinuteMs - into_minute);
    }
    read_the_clock_ = false;
    return wake;
  }

  uint32_t MillisecondsToRelease() const {
    const std::optional<uint64_t> left = buttons_.MillisecondsToRelease(SDL_GetTicks64());
    return left ? static_cast<uint32_t>(std::min<uint64_t>(*left, UINT32_MAX - 1)) : UINT32_MAX;
  }

  void ReleaseDueButtons() {
    // A release is input too: let the program see it.
    if (buttons_.ReleaseDue(SDL_GetTicks64())) busy_polls_ = kBusyPollsAfterInput;
  }

  uint32_t MillisecondsToFrame() const {
    const auto left = static_cast<int32_t>(next_frame_ms_ - SDL_GetTicks());
    return left > 0 ? static_cast<uint32_t>(left) : 0;
  }

  void PresentIfDue() {
    if (!waiting_for_input_ || !screen_.is_open() || !Dirty() || MillisecondsToFrame() > 0) {
      return;
    }
    const machine::Machine& pc = machine::TheMachine();
    screen_.Present(pc.vga, pc.mouse);
    pacing_.Shown();
    next_frame_ms_ = SDL_GetTicks() + kFrameMs;
  }

  void WaitForEvent(uint32_t milliseconds) {
    if (!screen_.is_open()) return;
    SDL_Event event;
    const int timeout = milliseconds == kForever
                            ? -1
                            : static_cast<int>(std::min<uint32_t>(milliseconds, INT32_MAX));
    if (SDL_WaitEventTimeout(&event, timeout)) {
      Handle(event);
      TakeEvents();
      busy_polls_ = kBusyPollsAfterInput;
    }
  }

  // Handles every waiting event and close request; true when there was one.
  bool TakeEvents() {
    // Nothing comes from a window not yet shown, and each look would cost the start-up a read
    // of the X connection; its events wait in the queue for the first wait.
    if (!screen_.is_open() || !waiting_for_input_) return false;
    bool any = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      Handle(event);
      any = true;
    }
    if (TakeWindowLost()) {
      window_lost_ = true;
      close_requested_ = true;
    }
    if (TakeSignalCloseRequest()) close_requested_ = true;
    // Wherever input was taken (a look at the clock takes it too), the program gets its
    // polls without a wait to come to where it reacts.
    if (PressEscapeForCloseRequest() || any) {
      busy_polls_ = kBusyPollsAfterInput;
      return true;
    }
    return false;
  }

  // A close request (the window's close button, a signal, the window gone) ends the program
  // as Esc does. It stays until the program ends: when the program comes to wait again with
  // no Esc in its buffer (it emptied the buffer, or read Esc where it does not end), Esc is
  // pressed again, every kEscapeAgainMs. Only at a wait, so that a loop that empties the
  // buffer still comes to an end. True when Esc was pressed.
  bool PressEscapeForCloseRequest() {
    if (!close_requested_ || escape_pressed_for_request_) return false;
    escape_pressed_for_request_ = true;
    next_escape_ms_ = SDL_GetTicks() + kEscapeAgainMs;
    machine::PressKey(kEscapeKeyWord);
    return true;
  }
  bool PressEscapeAgainIfDue() {
    if (!close_requested_ || static_cast<int32_t>(next_escape_ms_ - SDL_GetTicks()) > 0) {
      return false;
    }
    next_escape_ms_ = SDL_GetTicks() + kEscapeAgainMs;
    const std::deque<uint16_t>& keys = machine::TheMachine().keyboard.buffer;
    if (std::find(keys.begin(), keys.end(), kEscapeKeyWord) != keys.end()) return false;
    machine::PressKey(kEscapeKeyWord);
    return true;
  }
  void Handle(const SDL_Event& event) {
    // Alt+Enter is the host's own, before the program could see it as Enter.
    if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_RETURN &&
        (event.key.keysym.mod & KMOD_ALT)) {
      screen_.ToggleFullScreen();
      ++machine::TheMachine().vga.generation;
      return;
    }
    if (HandleKeyOrWindowSystemEvent(event)) return;
    switch (event.type) {
      case SDL_QUIT:
        close_requested_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) close_requested_ = true;
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_EXPOSED) {
          screen_.Invalidate();
          ++machine::TheMachine().vga.generation;
        }
        break;
      case SDL_MOUSEMOTION: {
        int x, y;
        screen_.ToScreen(event.motion.x, event.motion.y, x, y);
        machine::MoveMouse(x, y);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
        buttons_.Press(MouseButtonBit(event.button.button), SDL_GetTicks64());
        break;
      case SDL_MOUSEBUTTONUP:
        buttons_.Release(MouseButtonBit(event.button.button), SDL_GetTicks64());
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
  ScreenPacing pacing_;
  uint32_t next_frame_ms_ = 0;
  HeldButtons buttons_;
  unsigned busy_polls_ = 0;
  bool waiting_for_input_ = false;  // see StartWaitingForInput
  bool read_the_clock_ = false;     // since the last wait
  bool close_requested_ = false;    // once asked, until the program ends
  bool escape_pressed_for_request_ = false;
  uint32_t next_escape_ms_ = 0;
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
