// The subset's windows kept as the host shows them, as subset_desktop.h tells it.
#include "platform/host/desktop/subset_desktop.h"

#include <algorithm>
#include <cstdlib>

#include "platform/host/live/live_machine.h"

namespace taglines::desktop {
namespace {

// The smallest desktop Windows 3.1 ran on, which its dialogs were laid out to fit.
constexpr int kLeastDesktopWidth = 640;
constexpr int kLeastDesktopHeight = 480;

}  // namespace

std::vector<uint32_t> ScaledPixels(const win::Picture& picture, int scale) {
  const int width = picture.width * scale;
  const int height = picture.height * scale;
  std::vector<uint32_t> scaled;
  scaled.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) scaled.push_back(picture.At(x / scale, y / scale));
  }
  return scaled;
}

void SubsetDesktop::Fail(const std::string& problem) {
  ReportProblem(program_name_, problem);
  SubsetDesktop::Exit(1);
}

void SubsetDesktop::Exit(uint8_t exit_code) {
  // The windows go with the process: destroying them first would cost the window system's
  // round trips for nothing, and SDL's X11 driver can be sent a late message for one.
  FinishText();
  std::exit(exit_code);
}

void SubsetDesktop::Wait(uint32_t milliseconds) {
  StartWaitingForInput();
  const uint64_t end = Milliseconds() + milliseconds;
  for (uint64_t now = Milliseconds(); now < end; now = Milliseconds()) {
    TakeEvents();
    WaitOnce(end - now);
  }
  TakeEvents();
}

void SubsetDesktop::WaitForInput(uint32_t timeout_ms) {
  StartWaitingForInput();
  // At rest this is the one wait of the window system, which reads what came before it
  // sleeps: an extra look at the queue would cost a read at each timer tick. A millisecond
  // more than the timeout, since a wait that counts in whole ticks could wake just short of
  // the timer, which would cost a second wait of a millisecond.
  if (TakeCloseRequests()) return;
  WaitOnce(uint64_t{timeout_ms} + 1);
}

win::DesktopSize SubsetDesktop::Size() {
  const ScaledDesktop& desktop = TheDesktop();
  const auto pixels = [&desktop](int real) {
    return static_cast<int16_t>(std::clamp(real / desktop.scale, 1, int{INT16_MAX}));
  };
  return {pixels(desktop.bounds.width), pixels(desktop.bounds.height)};
}

void SubsetDesktop::TopLevelChanged(const win::TopLevelView& view) {
  // Once a window is gone the program is closing and shows nothing more.
  if (window_lost_) return;
  const RealRect on_screen = OnScreen(view.frame);
  auto [place, created] = windows_.try_emplace(view.id);
  ShownWindow& shown = place->second;
  if (created) {
    shown.handle = MakeWindow(view, on_screen);
    shown.title = view.title;
    shown.topmost = view.topmost;
    shown.frame = view.frame;
  } else {
    if (view.title != shown.title) {
      Retitle(shown, view.title);
      shown.title = view.title;
    }
    if (view.topmost != shown.topmost) {
      SetTopmost(shown, view.topmost);
      shown.topmost = view.topmost;
    }
    const RealRect was = OnScreen(shown.frame);
    const bool moved = on_screen.x != was.x || on_screen.y != was.y;
    const bool resized = on_screen.width != was.width || on_screen.height != was.height;
    if (moved || resized) Place(shown, on_screen, moved, resized);
    shown.frame = view.frame;
  }
  if (view.icon != shown.icon) {
    if (view.icon != nullptr) SetIcon(shown, *view.icon);
    shown.icon = view.icon;
  }
  if (view.picture != nullptr) shown.picture = *view.picture;
  if (!waiting_for_input_) {
    shown.visible = view.visible;  // shown when the program first waits
    return;
  }
  if (view.visible && !shown.visible) {
    ShowWindow(shown, on_screen);
  } else if (!view.visible && shown.visible) {
    HideWindow(shown);
  }
  shown.visible = view.visible;
  if (shown.visible) DrawWindow(shown);
}

void SubsetDesktop::TopLevelDestroyed(uintptr_t id) {
  const auto place = windows_.find(id);
  if (place == windows_.end()) return;
  DropWindow(place->second);
  windows_.erase(place);
}

void SubsetDesktop::MovePointer(int16_t x, int16_t y) {
  machine::MoveMouse(x, y);
  pointer_ = RealPoint{x, y};
  // Before the first wait the windows are not on the screen yet: it moves when they are.
  if (waiting_for_input_) WarpPointer();
}

void SubsetDesktop::PointerAt(uintptr_t handle, int x, int y) {
  const int scale = TheDesktop().scale;
  // Rounded down on both sides of the window's edge, so that no pixel is shared.
  const auto subset = [scale](int real) { return (real >= 0 ? real : real - scale + 1) / scale; };
  RECT frame{};
  if (const ShownWindow* shown = FindShown(handle)) frame = shown->frame;
  machine::MoveMouse(frame.left + subset(x), frame.top + subset(y));
}

void SubsetDesktop::ButtonAt(uintptr_t handle, int x, int y, uint16_t bit, bool down) {
  // The press or release belongs where it happened, which the last motion need not be.
  PointerAt(handle, x, y);
  const uint16_t held = machine::TheMachine().mouse.buttons;
  machine::SetMouseButtons(down ? static_cast<uint16_t>(held | bit)
                                : static_cast<uint16_t>(held & ~bit));
}

void SubsetDesktop::CloseAsked(uintptr_t handle) {
  for (const auto& [id, shown] : windows_) {
    if (shown.handle == handle) win::RequestClose(id);
  }
}

void SubsetDesktop::Exposed(uintptr_t handle) {
  if (const ShownWindow* shown = FindShown(handle); shown != nullptr && shown->visible) {
    DrawWindow(*shown);
  }
}

void SubsetDesktop::StepChanged(int step) {
  if (!desktop_ || machine::TheMachine().settings.window_scale != 0) return;
  const int fits = std::min(desktop_->bounds.width / kLeastDesktopWidth,
                            desktop_->bounds.height / kLeastDesktopHeight);
  const int scale = std::clamp(step, 1, std::max(1, fits));
  if (scale == desktop_->scale) return;
  desktop_->scale = scale;
  for (auto& [id, shown] : windows_) {
    Place(shown, OnScreen(shown.frame), true, true);
    const RealRect place = OnScreen(shown.frame);
    shown.placed = {place.x, place.y};
    if (shown.visible) DrawWindow(shown);
  }
}

RealRect SubsetDesktop::OnScreen(const RECT& frame) {
  const ScaledDesktop& desktop = TheDesktop();
  return {desktop.bounds.x + frame.left * desktop.scale,
          desktop.bounds.y + frame.top * desktop.scale,
          std::max(1, frame.right - frame.left) * desktop.scale,
          std::max(1, frame.bottom - frame.top) * desktop.scale};
}

// The desktop, found the first time it is asked for: the monitor that holds the pointer, at
// the step TAGLINES_SCALE sets, else the system's own, at most what leaves the subset a
// desktop of 640 × 480.
const ScaledDesktop& SubsetDesktop::TheDesktop() {
  if (desktop_) return *desktop_;
  const FoundDesktop found = FindDesktop();
  desktop_.emplace();
  desktop_->bounds = found.bounds;
  const auto setting = static_cast<int>(machine::TheMachine().settings.window_scale);
  const int wanted = setting != 0 ? setting : found.step;
  const int fits =
      std::min(found.bounds.width / kLeastDesktopWidth, found.bounds.height / kLeastDesktopHeight);
  desktop_->scale = std::clamp(wanted, 1, std::max(1, fits));
  return *desktop_;
}

// The first wait for input: the windows the program made visible are shown now, and signals
// are close requests from here on.
void SubsetDesktop::StartWaitingForInput() {
  if (waiting_for_input_) return;
  waiting_for_input_ = true;
  RouteSignalsAsCloseRequests();  // does not return when a signal is ending the process
  for (auto& [id, shown] : windows_) {
    if (!shown.visible) continue;
    ShowWindow(shown, OnScreen(shown.frame));
    DrawWindow(shown);
  }
  if (pointer_) WarpPointer();
}

// Moves the real pointer to the subset's point `pointer_`: onto the window that holds it,
// where that window really is.
void SubsetDesktop::WarpPointer() {
  const ScaledDesktop& desktop = TheDesktop();
  const RealPoint point = *pointer_;
  pointer_.reset();
  RealPoint real{desktop.bounds.x + point.x * desktop.scale,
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
  WarpPointerTo(real);
}

// Handles every waiting event, and a close request from a signal or a lost window not yet
// passed on; true when there was any.
bool SubsetDesktop::TakeEvents() {
  const bool any = HandleWaitingEvents();
  return TakeCloseRequests() || any;
}

// Passes on a close request from a signal or a lost window not yet passed on, without a look
// at the window system's queue; true when there was one.
bool SubsetDesktop::TakeCloseRequests() {
  bool close = false;
  if (LostWindowReported()) {
    window_lost_ = true;
    close = true;
  }
  if (SignalRequestsClose() && !signal_request_passed_on_) {
    signal_request_passed_on_ = true;
    close = true;
  }
  if (close) win::RequestClose(0);
  return close;
}

ShownWindow* SubsetDesktop::FindShown(uintptr_t handle) {
  for (auto& [id, shown] : windows_) {
    if (shown.handle == handle) return &shown;
  }
  return nullptr;
}

}  // namespace taglines::desktop
