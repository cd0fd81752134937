// How a desktop host paces a DOS graphics program, on any window system. The programs poll in
// tight loops, as they did on DOS; when a poll finds nothing new the host sleeps in its
// window system's event wait until an event comes, the next frame is due or what the program
// reads of the clock can change, so a waiting program costs nothing and still reacts within a
// frame.
//
// The window stays hidden while the program draws its first picture, and no poll sleeps or
// presents then: the program "first waits for input" at a look at its input with nothing new
// and nothing drawn since the look before. There the window is shown with the finished
// picture, signals become close requests (so one that came before never shows the window),
// and the 60 Hz pacing starts. A close request (the window's close button, a signal, the
// window gone) ends the program as Esc does.
//
// The first wait and what changed are ScreenPacing's, the held click HeldButtons', which the web
// host shares. A host derives from DosDesktop, gives it the window system's part (the virtual
// functions below) and reports its events through the protected calls.
#pragma once

#include <cstdint>

#include "platform/host/live/held_buttons.h"
#include "platform/host/live/screen_pacing.h"
#include "platform/host/tty/text_on_terminal.h"
#include "platform/machine/machine.h"

namespace taglines::desktop {

class DosDesktop : public tty::TextOnTerminal {
 public:
  explicit DosDesktop(machine::TextScreen& screen) : TextOnTerminal(screen) {}

  machine::LocalTime Now() override;
  void PollInput() override;
  void Wait(uint32_t milliseconds) override;

 protected:
  static constexpr uint32_t kForever = UINT32_MAX;

  // The window system's part.

  // Whether the window is open (and not closed again).
  virtual bool ScreenIsOpen() const = 0;
  // Shows the window opened hidden, before its first picture.
  virtual void ShowScreen() = 0;
  // Shows what changed in the frame of `vga` and `mouse`.
  virtual void PresentScreen(const machine::Vga& vga, const machine::Mouse& mouse) = 0;
  // Handles every event that waits; true when there was one.
  virtual bool HandleWaitingEvents() = 0;
  // Sleeps up to `milliseconds` (kForever: no limit) for an event, and handles it; true when
  // one came.
  virtual bool WaitForEvent(uint32_t milliseconds) = 0;
  // Whether the window system or a signal asks the program to close, not yet said; a lost
  // window is one.
  virtual bool TakeCloseRequest() = 0;
  // From now on a signal is a close request that wakes WaitForEvent (see live_signals.h).
  virtual void RouteSignalsAsCloseRequests() = 0;

  // What the host reports.

  // The window was opened (hidden until the program first waits).
  void ScreenOpened();
  // Mouse button `bit` (1 left, 2 right, 4 middle) went down, or up. A press shows for a
  // while however soon the release follows.
  void ButtonPressed(uint16_t bit);
  void ButtonReleased(uint16_t bit);
  // The user asked the window to close.
  void CloseRequested() { close_requested_ = true; }
  // The window lost what it showed or changed size: everything is drawn again.
  void ScreenInvalidated() { ++machine::TheMachine().vga.generation; }
  bool waiting_for_input() const { return waiting_for_input_; }

 private:
  uint64_t Ticks() { return Milliseconds(); }
  void StartWaitingForInput();
  uint32_t MillisecondsToWake();
  uint32_t MillisecondsToFrame();
  void ReleaseDueButtons();
  void PresentIfDue();
  void WaitForInputEvent(uint32_t milliseconds);
  bool TakeEvents();
  bool PressEscapeForCloseRequest();
  bool PressEscapeAgainIfDue();

  ScreenPacing pacing_;
  HeldButtons buttons_;
  uint64_t next_frame_ms_ = 0;
  unsigned busy_polls_ = 0;
  bool waiting_for_input_ = false;  // see StartWaitingForInput
  bool read_the_clock_ = false;     // since the last wait
  bool close_requested_ = false;    // once asked, until the program ends
  bool escape_pressed_for_request_ = false;
  uint64_t next_escape_ms_ = 0;
};

}  // namespace taglines::desktop
