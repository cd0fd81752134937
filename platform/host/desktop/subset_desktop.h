// How a desktop host shows the Windows subset, on any window system. The subset draws each
// top-level window into a picture of its own; the host gives each one a borderless window of
// the system's at the same screen place, so the subset's own frame and caption are what the
// user sees, and copies the picture onto it.
//
// On a screen of high density every picture is shown scaled by whole pixels: the subset's
// desktop is the monitor in steps of that scale, so what the user sees is exactly the sim
// host's picture scaled, crisp, and a font is never drawn at a size its dialog was not laid
// out for. The step is TAGLINES_SCALE, else the window system's own, at most what leaves the
// subset a desktop of 640 × 480, the least Windows 3.1 ran on.
//
// Windows are shown only when the program first waits for input, with their finished
// pictures; signals become close requests from then on, so a signal that came before never
// shows a window. The subset's timers run off WaitForInput, which waits as long as asked in
// one sleep of the window system's, and returns as soon as input arrives (a signal's close
// request wakes it as input does).
//
// A host derives from SubsetDesktop, gives it the window system's part (the virtual functions
// below) and reports its events through the protected calls.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/host/tty/text_on_terminal.h"
#include "platform/machine/machine.h"
#include "platform/windows/display.h"

namespace taglines::desktop {

// A place on the screen in real pixels.
struct RealRect {
  int x = 0, y = 0, width = 0, height = 0;
};
struct RealPoint {
  int x = 0, y = 0;
};

// A top-level window of the subset as a host shows it.
struct ShownWindow {
  uintptr_t handle = 0;  // the window system's window
  std::string title;
  RECT frame{};        // in the subset's pixels
  RealPoint placed{};  // where the window really is on the screen, once shown
  bool visible = false;
  bool topmost = false;
  const win::IconImage* icon = nullptr;
  win::Picture picture;  // kept to draw again when the window's content is lost
};

// The monitor the subset's desktop covers and the whole scale its pixels are shown at. Out of
// SubsetDesktop: a nested class with member initialisers is not yet default-constructible
// where the enclosing class uses it, to clang.
struct ScaledDesktop {
  RealRect bounds;
  int scale = 1;
};

// `picture`'s pixels, each `scale` × `scale`, rows from the top.
std::vector<uint32_t> ScaledPixels(const win::Picture& picture, int scale);

class SubsetDesktop : public tty::TextOnTerminal, public win::Display {
 public:
  SubsetDesktop(machine::TextScreen& screen, std::string program_name)
      : TextOnTerminal(screen), program_name_(std::move(program_name)) {}

  // Says `problem` on standard error as this program's and ends it with exit code 1.
  [[noreturn]] void Fail(const std::string& problem);

  // machine::Host
  [[noreturn]] void Exit(uint8_t exit_code) override;
  void PollInput() override { TakeEvents(); }
  void Wait(uint32_t milliseconds) override;
  void WaitForInput(uint32_t timeout_ms) override;

  // win::Display (MatchFont and ShowMessageBox are the window system's)
  win::DesktopSize Size() override;
  void TopLevelChanged(const win::TopLevelView& view) override;
  void TopLevelDestroyed(uintptr_t id) override;
  void MovePointer(int16_t x, int16_t y) override;

 protected:
  // The window system's part.

  // The monitor the subset's desktop covers (the one that holds the pointer) in real pixels,
  // and the whole step the system scales pictures by there (1 where it does not).
  struct FoundDesktop {
    RealRect bounds;
    int step = 1;
  };
  virtual FoundDesktop FindDesktop() = 0;
  // A new window, hidden, for `view` at `place`.
  virtual uintptr_t MakeWindow(const win::TopLevelView& view, const RealRect& place) = 0;
  virtual void Retitle(ShownWindow& shown, const std::string& title) = 0;
  virtual void SetTopmost(ShownWindow& shown, bool topmost) = 0;
  // Moves or sizes the window to `place` (`moved`, `resized`: what of it changed).
  virtual void Place(ShownWindow& shown, const RealRect& place, bool moved, bool resized) = 0;
  virtual void SetIcon(ShownWindow& shown, const win::IconImage& icon) = 0;
  // Shows the window above the others at `place` and sets `shown.placed` to where it really
  // is.
  virtual void ShowWindow(ShownWindow& shown, const RealRect& place) = 0;
  virtual void HideWindow(ShownWindow& shown) = 0;
  // Copies `shown.picture`, scaled by scale(), onto the window.
  virtual void DrawWindow(const ShownWindow& shown) = 0;
  // The subset destroyed the window.
  virtual void DropWindow(ShownWindow& shown) = 0;
  virtual void WarpPointerTo(RealPoint point) = 0;
  // Sleeps up to `milliseconds` for an event and handles what came; true when something did.
  virtual bool WaitOnce(uint64_t milliseconds) = 0;
  // Handles every event that waits; true when there was one.
  virtual bool HandleWaitingEvents() = 0;
  // Whether a signal has asked the program to close; stays true once it has.
  virtual bool SignalRequestsClose() = 0;
  // Whether a window was lost behind the program's back, said once.
  virtual bool LostWindowReported() = 0;
  // From now on a signal is a close request that wakes WaitOnce (see live_signals.h).
  virtual void RouteSignalsAsCloseRequests() = 0;

  // What the host reports, of the window system's window `handle`, in its real pixels.

  void PointerAt(uintptr_t handle, int x, int y);
  // Mouse button `bit` (1 left, 2 right, 4 middle) went down or up at (x, y).
  void ButtonAt(uintptr_t handle, int x, int y, uint16_t bit, bool down);
  void CloseAsked(uintptr_t handle);
  // The window's content was lost: it is drawn again.
  void Exposed(uintptr_t handle);
  // The system's scale step changed (the monitor's density): every window is placed and drawn
  // again at the new one.
  void StepChanged(int step);

  // The whole scale the subset's pixels are shown at.
  int scale() { return TheDesktop().scale; }
  bool window_lost() const { return window_lost_; }
  bool waiting_for_input() const { return waiting_for_input_; }
  const std::string& program_name() const { return program_name_; }
  // Where the subset's `frame` is on the screen, in real pixels.
  RealRect OnScreen(const RECT& frame);
  std::map<uintptr_t, ShownWindow>& windows() { return windows_; }

 private:
  const ScaledDesktop& TheDesktop();
  void StartWaitingForInput();
  void WarpPointer();
  bool TakeEvents();
  bool TakeCloseRequests();
  ShownWindow* FindShown(uintptr_t handle);

  std::string program_name_;
  std::map<uintptr_t, ShownWindow> windows_;  // by the subset's id
  std::optional<ScaledDesktop> desktop_;      // see TheDesktop
  std::optional<RealPoint> pointer_;          // where the program last moved it, till it is moved
  bool waiting_for_input_ = false;            // see StartWaitingForInput
  bool signal_request_passed_on_ = false;
  bool window_lost_ = false;
};

}  // namespace taglines::desktop
