// Windows as the screen sees them: the desktop, top-level windows in their stacking order,
// placing, showing and the pointer. Every change that a host must show goes out through
// ShowToDisplay.
#include <algorithm>

#include "platform/machine/machine.h"
#include "platform/windows/dialog_paint.h"
#include "platform/windows/frame.h"
#include "platform/windows/inspect.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/window_state.h"
#include "platform/windows/windows_reset.h"

namespace win {

// Holds the subset's single state object and carries out the calls that place, show, stack and
// find windows. A call changes a window's fields or its place in the stacking vector; ShowChange
// then sends a top-level window to the display at once, or, for a control, marks its top-level
// window for the message loop to repaint. Hit testing, the active window and close requests read
// that same vector, whose back is the top. The desktop counts as a window but is kept apart from
// the stack, so calls that change windows turn it away.
WindowsState& Windows() {
  static WindowsState state;
  return state;
}

void ResetWindows() {
  Display* display = Windows().display;
  Windows() = WindowsState{};
  Windows().display = display;
  // The block map lives outside WindowsState, and its handles name global blocks that the
  // assignment above released. Handle numbers start again too, so a leftover entry could match a
  // new block.
  ForgetRunTimeHeapBlocks();
}

void InstallDisplay(Display* display) {
  Windows().display = display;
}

// Without a display the desktop is 640 by 480, the defaults of DesktopSize.
DesktopSize DesktopSizeNow() {
  Display* display = Windows().display;
  return display != nullptr ? display->Size() : DesktopSize{};
}

// The handle is only compared, not followed, so a number from outside can be tested before use.
bool IsWindow(HWND window) {
  WindowsState& state = Windows();
  if (window == &state.desktop) return true;
  return std::any_of(state.windows.begin(), state.windows.end(),
                     [window](const auto& own) { return own.get() == window; });
}

HWND TopLevelOf(HWND window) {
  while (window->parent != nullptr) window = window->parent;
  return window;
}

namespace {

// The visible top-level window highest on screen that `accept` takes: topmost windows first,
// then the others, each from the top of the stack down.
template <typename Accept>
HWND TopVisibleWindow(Accept accept) {
  const std::vector<HWND>& stacking = Windows().stacking;
  // Both kinds share one vector, so position alone does not decide. With A topmost and the stack
  // A, B, C from the bottom, the order tried is A, C, B.
  for (const bool topmost : {true, false}) {
    for (auto it = stacking.rbegin(); it != stacking.rend(); ++it) {
      if ((*it)->visible && (*it)->topmost == topmost && accept(*it)) return *it;
    }
  }
  return nullptr;
}

}  // namespace

HWND WindowAt(int16_t x, int16_t y) {
  return TopVisibleWindow([x, y](HWND window) {
    const RECT& r = window->rect;
    // Right and bottom are exclusive: a window from 10 to 20 takes x = 19 but not 20, so
    // neighbours never share a pixel.
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
  });
}

HWND ActiveWindow() {
  return TopVisibleWindow([](HWND) { return true; });
}

void ShowToDisplay(HWND window) {
  Display* display = Windows().display;
  if (display == nullptr || window == &Windows().desktop) return;
  // Painting comes before the view is filled, so the picture matches the frame sent with it.
  // Without a display the flag stays set, and the painting waits for one.
  if (window->needs_paint) {
    PaintTopLevel(window);
    window->needs_paint = false;
  }
  const ModuleResources* resources = Windows().resources;
  TopLevelView view;
  view.id = reinterpret_cast<uintptr_t>(window);
  view.title = window->text;
  view.frame = window->rect;
  view.visible = window->visible;
  view.topmost = window->topmost;
  view.picture = &window->picture;
  if (resources != nullptr && !resources->icons.empty()) view.icon = resources->icons[0].image;
  display->TopLevelChanged(view);
}

void RequestClose(uintptr_t id) {
  WindowsState& state = Windows();
  HWND target = nullptr;
  if (id == 0) {
    target = ActiveWindow();
    // With every window hidden, the top of the stack still gets the request.
    if (target == nullptr && !state.stacking.empty()) target = state.stacking.back();
  } else {
    target = reinterpret_cast<HWND>(id);
    if (!IsWindow(target)) return;
  }
  if (target != nullptr) PostWindowMessage({target, WM_CLOSE, 0, 0});
}

}  // namespace win

using win::Windows;

namespace {

// `window` (a top-level one) goes to the top of the stack of its kind.
void BringToTop(HWND window) {
  std::vector<HWND>& stacking = Windows().stacking;
  std::erase(stacking, window);
  stacking.push_back(window);
}

// Shows a change of `window`: a top-level window to the display at once, a control with its
// top-level window's next repaint.
void ShowChange(HWND window) {
  if (window->parent == nullptr) {
    win::ShowToDisplay(window);
  } else {
    // Only a mark, so several control changes in a row cost one repaint, done when the queue is
    // empty and no timer is due.
    win::TopLevelOf(window)->needs_paint = true;
  }
}

}  // namespace

void GetWindowRect(HWND window, LPRECT rect) {
  if (!win::IsWindow(window) || rect == nullptr) return;
  if (window == &Windows().desktop) {
    const win::DesktopSize size = win::DesktopSizeNow();
    *rect = {0, 0, size.width, size.height};
    return;
  }
  *rect = window->rect;
  // A child's rectangle is kept in its parent's client pixels; report it on the screen.
  for (HWND parent = window->parent; parent != nullptr; parent = parent->parent) {
    // Each step outward adds the parent's origin and frame: a child at 10 in a parent at 100 with
    // a 4-pixel frame is at 114.
    const int16_t frame = win::FrameThickness(parent->style);
    const auto dx = static_cast<int16_t>(parent->rect.left + frame);
    const auto dy = static_cast<int16_t>(parent->rect.top + frame);
    rect->left = static_cast<int16_t>(rect->left + dx);
    rect->right = static_cast<int16_t>(rect->right + dx);
    rect->top = static_cast<int16_t>(rect->top + dy);
    rect->bottom = static_cast<int16_t>(rect->bottom + dy);
  }
}

HWND GetDesktopWindow() {
  return &Windows().desktop;
}

BOOL SetWindowPos(HWND window, HWND insert_after, int16_t x, int16_t y, int16_t cx, int16_t cy,
                  UINT flags) {
  if (!win::IsWindow(window) || window == &Windows().desktop) return FALSE;
  RECT& rect = window->rect;
  if ((flags & SWP_NOMOVE) == 0) {
    // The right edge must move first, while the old left still gives the width: 10 to 110 moved to
    // x = 50 becomes 50 to 150.
    rect.right = static_cast<int16_t>(rect.right - rect.left + x);
    rect.bottom = static_cast<int16_t>(rect.bottom - rect.top + y);
    rect.left = x;
    rect.top = y;
  }
  // Sizing follows moving, so cx and cy count from the new corner. A new size needs a new picture;
  // a move alone does not.
  if ((flags & SWP_NOSIZE) == 0) {
    rect.right = static_cast<int16_t>(rect.left + cx);
    rect.bottom = static_cast<int16_t>(rect.top + cy);
    window->needs_paint = true;
  }
  if ((flags & SWP_SHOWWINDOW) != 0) window->visible = true;
  if ((flags & SWP_HIDEWINDOW) != 0) window->visible = false;
  if (window->parent == nullptr && (flags & SWP_NOZORDER) == 0) {
    if (insert_after == HWND_TOPMOST) window->topmost = true;
    if (insert_after == HWND_NOTOPMOST) window->topmost = false;
    BringToTop(window);
  }
  ShowChange(window);
  return TRUE;
}

BOOL ShowWindow(HWND window, int16_t command) {
  if (!win::IsWindow(window) || window == &Windows().desktop) return FALSE;
  const BOOL was_visible = window->visible ? TRUE : FALSE;
  window->visible = command != SW_HIDE;
  // Only a hidden window that becomes visible is raised; showing a visible one keeps its place.
  if (window->parent == nullptr && window->visible && was_visible == FALSE) BringToTop(window);
  ShowChange(window);
  return was_visible;
}

void SetCursorPos(int16_t x, int16_t y) {
  machine::MoveMouse(x, y);
  const machine::Mouse& mouse = machine::TheMachine().mouse;
  // The pointer goes where the machine says the mouse now is, so the two agree even if that
  // differs from x and y.
  if (win::Display* display = Windows().display) display->MovePointer(mouse.x, mouse.y);
}

namespace win {

std::vector<WindowSummary> DescribeTopLevelWindows() {
  std::vector<WindowSummary> summaries;
  for (const HWND window : Windows().stacking) {
    // The id is the same number ShowToDisplay gives the display, so RequestClose accepts it.
    WindowSummary summary{reinterpret_cast<uintptr_t>(window),
                          window->text,
                          window->rect,
                          window->visible,
                          window->topmost,
                          window->three_d,
                          {}};
    for (const HWND control : window->children) {
      summary.controls.push_back({control->id, control->text});
    }
    summaries.push_back(std::move(summary));
  }
  return summaries;
}

}  // namespace win
