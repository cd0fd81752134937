// The SDL host. The programs poll in tight loops, as they did on DOS; when a poll finds
// nothing new the host sleeps in SDL_WaitEventTimeout until an event comes or the next frame
// is due, so a waiting program costs next to nothing and still reacts within a frame.
#include "platform/host/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "platform/host/live/live_machine.h"
#include "platform/host/sdl/sdl_keymap.h"
#include "platform/host/sdl/sdl_screen.h"
#include "platform/host/sdl/sdl_video.h"
#include "platform/host/tty/text_on_terminal.h"
#include "platform/machine/machine.h"
#include "platform/machine/pc_keyboard.h"

namespace taglines::sdl {
namespace {

constexpr uint32_t kFrameMs = 16;
constexpr uint32_t kIdleWaitMs = 50;
constexpr uint16_t kEscapeKeyWord = 0x011B;
// A press shows for at least this long and this many polls, so that a click whose press and
// release arrive together is still seen by a program that polls the position and the
// buttons in turn, several times in each pass of its loop.
constexpr uint32_t kShortestPressMs = 40;
constexpr unsigned kShortestPressPolls = 12;
// After any input the program gets this many polls without a wait, so that it runs through
// its loop at full speed to the place where it reacts, rather than napping at every poll.
constexpr unsigned kBusyPollsAfterInput = 64;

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
    if (const std::optional<std::string> problem = StartVideo(window_class_)) {
      ReportProblem(program_name_, "no display to show graphics on (" + *problem + ")");
      return false;
    }
    if (!screen_.Open(machine::TheMachine().settings.window_scale, window_title_, window_icon_)) {
      ReportProblem(program_name_, std::string("cannot open a window: ") + SDL_GetError());
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return false;
    }
    next_frame_ms_ = SDL_GetTicks();
    return true;
  }
  void CloseGraphicsScreen() override { screen_.Close(); }

  void PollInput() override {
    ++polls_since_press_;
    ReleaseDueButtons();
    if (TakeEvents()) busy_polls_ = kBusyPollsAfterInput;
    if (busy_polls_ > 0) {
      --busy_polls_;
      PresentIfDue();
      return;
    }
    PresentIfDue();
    WaitForEvent(std::min(Dirty() ? MillisecondsToFrame() : kIdleWaitMs, MillisecondsToRelease()));
    ReleaseDueButtons();
    PresentIfDue();
  }

  void Wait(uint32_t milliseconds) override {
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
      WaitForEvent(std::min(end - now, Dirty() ? MillisecondsToFrame() : kFrameMs));
    }
  }

  void MouseMoved(int16_t x, int16_t y) override {
    if (!screen_.is_open() || SDL_GetMouseFocus() != screen_.window()) return;
    int window_x, window_y;
    screen_.ToWindow(x, y, window_x, window_y);
    SDL_WarpMouseInWindow(screen_.window(), window_x, window_y);
  }

 private:
  bool Dirty() const {
    const machine::Machine& pc = machine::TheMachine();
    return pc.vga.generation != shown_generation_ ||
           (pc.mouse.cursor_level >= 0 &&
            (pc.mouse.x != shown_mouse_x_ || pc.mouse.y != shown_mouse_y_)) ||
           pc.mouse.cursor_level != shown_cursor_level_;
  }

  uint32_t MillisecondsToRelease() const {
    if (pending_release_ == 0) return UINT32_MAX;
    if (polls_since_press_ < kShortestPressPolls) return 0;
    const auto left = static_cast<int32_t>(release_due_ms_ - SDL_GetTicks());
    return left > 0 ? static_cast<uint32_t>(left) : 0;
  }

  void ReleaseDueButtons() {
    const bool due = polls_since_press_ >= kShortestPressPolls &&
                     static_cast<int32_t>(release_due_ms_ - SDL_GetTicks()) <= 0;
    if (pending_release_ == 0 || !due) return;
    machine::SetMouseButtons(machine::TheMachine().mouse.buttons &
                             static_cast<uint16_t>(~pending_release_));
    pending_release_ = 0;
    busy_polls_ = kBusyPollsAfterInput;  // a release is input too: let the program see it
  }

  uint32_t MillisecondsToFrame() const {
    const auto left = static_cast<int32_t>(next_frame_ms_ - SDL_GetTicks());
    return left > 0 ? static_cast<uint32_t>(left) : 0;
  }

  void PresentIfDue() {
    if (!screen_.is_open() || !Dirty() || MillisecondsToFrame() > 0) return;
    const machine::Machine& pc = machine::TheMachine();
    screen_.Present(pc.vga, pc.mouse);
    shown_generation_ = pc.vga.generation;
    shown_mouse_x_ = pc.mouse.x;
    shown_mouse_y_ = pc.mouse.y;
    shown_cursor_level_ = pc.mouse.cursor_level;
    next_frame_ms_ = SDL_GetTicks() + kFrameMs;
  }

  void WaitForEvent(uint32_t milliseconds) {
    if (!screen_.is_open()) return;
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(milliseconds))) {
      Handle(event);
      TakeEvents();
      busy_polls_ = kBusyPollsAfterInput;
    }
  }

  // Handles every waiting event; true when there was one.
  bool TakeEvents() {
    // A first Ctrl+C ends the program as the window's close button does: with Esc.
    if (TakeCloseRequestFromInterrupt()) machine::PressKey(kEscapeKeyWord);
    if (!screen_.is_open()) return false;
    bool any = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      Handle(event);
      any = true;
    }
    return any;
  }

  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        machine::PressKey(kEscapeKeyWord);
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) machine::PressKey(kEscapeKeyWord);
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
      case SDL_MOUSEBUTTONDOWN: {
        const uint16_t bit = MouseButtonBit(event.button.button);
        pending_release_ = static_cast<uint16_t>(pending_release_ & ~bit);
        release_due_ms_ = SDL_GetTicks() + kShortestPressMs;
        polls_since_press_ = 0;
        machine::SetMouseButtons(machine::TheMachine().mouse.buttons | bit);
        break;
      }
      case SDL_MOUSEBUTTONUP:
        pending_release_ |= MouseButtonBit(event.button.button);
        ReleaseDueButtons();
        break;
      case SDL_KEYDOWN:
        if (event.key.keysym.scancode == SDL_SCANCODE_RETURN && (event.key.keysym.mod & KMOD_ALT)) {
          screen_.ToggleFullScreen();
          ++machine::TheMachine().vga.generation;
        } else if (const auto press = PcKeyPressFromSdl(event.key.keysym)) {
          machine::PressKey(machine::BiosKeyWord(*press));
        }
        break;
      default:
        break;
    }
  }

  std::string program_name_;  // as it was started, for messages
  std::string window_class_;
  std::string window_title_;
  const win::IconImage* window_icon_;
  SdlScreen screen_;
  uint32_t shown_generation_ = 0;
  int16_t shown_mouse_x_ = -1, shown_mouse_y_ = -1, shown_cursor_level_ = -1;
  uint32_t next_frame_ms_ = 0;
  uint16_t pending_release_ = 0;  // buttons let go of, held on until release_due_ms_
  uint32_t release_due_ms_ = 0;
  unsigned polls_since_press_ = 0;
  unsigned busy_polls_ = 0;
};

}  // namespace

void RunOnDesktop(int argc, char** argv, void (*program)(), const ProgramInfo& info) {
  PrepareLiveMachine(argc, argv, info, AskFirstThenEndOnInterrupt);
  static SdlHost host(machine::TheMachine().text, ProgramName(argc, argv), info);
  machine::TheMachine().host = &host;
  program();
  host.Exit(0);
}

}  // namespace taglines::sdl
