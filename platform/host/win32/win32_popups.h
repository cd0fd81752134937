// The Win32 side of the host for the Windows subset: popup windows without a caption, their
// pictures drawn at a whole scale, the monitor that holds the pointer, the wait for messages,
// the system's message box. Its interface names no Win32 type, since the subset's own
// windows.h (RECT, BOOL, ...) is not Win32's and the two cannot meet in one file: windows are
// handles, places are real pixels, text is UTF-8.
#pragma once

#include <cstdint>
#include <string>

namespace taglines::win32 {

// What the popups report, of window `handle`, in its real pixels.
class PopupEvents {
 public:
  virtual ~PopupEvents() = default;
  virtual void PointerAt(uintptr_t handle, int x, int y) = 0;
  // Mouse button `bit` (1 left, 2 right, 4 middle) went down or up at (x, y).
  virtual void ButtonAt(uintptr_t handle, int x, int y, uint16_t bit, bool down) = 0;
  virtual void CloseAsked(uintptr_t handle) = 0;
  // The window needs its picture drawn again (DrawPopup).
  virtual void Exposed(uintptr_t handle) = 0;
  // The monitor's density changed to `step` whole steps of 96 dots an inch.
  virtual void StepChanged(int step) = 0;
};

struct PopupArea {
  int x = 0, y = 0, width = 0, height = 0;
};

// Registers the windows' class `window_class` (with the program's icon) and sends their events
// to `events`; keys go to the machine's keyboard as the PC's. False when Windows refuses.
bool StartPopups(const std::string& window_class, PopupEvents* events);

// The work area of the monitor that holds the pointer, and its density in whole steps of 96
// dots an inch (at least 1).
PopupArea WorkAreaOfPointer(int& step);

// A new popup window, hidden, titled `title`, at `place`; 0 when it cannot be had.
uintptr_t MakePopup(const std::string& title, const PopupArea& place, bool topmost);
void RetitlePopup(uintptr_t handle, const std::string& title);
void SetPopupTopmost(uintptr_t handle, bool topmost);
// Moves the window to `place`'s corner when `move`, sizes it to `place`'s size when `size`.
void PlacePopup(uintptr_t handle, const PopupArea& place, bool move, bool size);
// Shows the window above the others at `place`, gives it the focus, and returns where its
// corner really is.
PopupArea ShowPopup(uintptr_t handle, const PopupArea& place, bool topmost);
void HidePopup(uintptr_t handle);
// Draws `pixels` (0xRRGGBB, `width` × `height`, rows from the top) on the window, each
// `scale` × `scale`.
void DrawPopup(uintptr_t handle, const uint32_t* pixels, int width, int height, int scale);
void DestroyPopup(uintptr_t handle);
// Whether a window was destroyed behind the program's back since the last call.
bool TakePopupLost();
// Whether the user's Windows session is ending (WM_ENDSESSION), since the last call.
bool TakeSessionEnding();

void MovePointerTo(int x, int y);

// Sleeps up to `milliseconds` for a message or a close request, and handles what came; true
// when something did.
bool WaitForPopupEvent(uint64_t milliseconds);
// Handles every message that waits; true when there was one.
bool HandlePopupEvents();

// Shows Windows' own message box with `text` and `caption` (UTF-8) and the icon of `icon_style`
// (MB_ICON* bits); false when it could not be shown.
bool ShowSystemMessageBox(const std::string& text, const std::string& caption, uint16_t icon_style);

// What went wrong with the last call, as "Windows error N".
std::string LastWindowsError();

}  // namespace taglines::win32
