// One window class for all the popups; the window procedure passes their input on to the
// PopupEvents and the machine. A window the host destroys is marked first, so that its
// WM_DESTROY is not taken for a window lost.
#include "platform/host/win32/win32_popups.h"

#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "platform/host/live/windows_text.h"
#include "platform/host/win32/win32_input.h"
#include "platform/host/win32/win32_keymap.h"
#include "platform/host/win32/win32_messages.h"
#include "platform/machine/machine.h"
#include "platform/machine/pc_keyboard.h"

namespace taglines::win32 {
namespace {

// Keeps the popup windows and turns their messages into calls on one PopupEvents, key presses for
// the machine, or flags. StartPopups must succeed before a window is made: it registers the class
// that MakePopup names and sets the `events` pointer that Procedure uses unchecked.
// WaitForPopupEvent and HandlePopupEvents dispatch messages to Procedure; the loss of a window and
// the end of the session are only noted there, for TakePopupLost and TakeSessionEnding to collect
// later.
constexpr int kPlainDpi = 96;
constexpr WORD kIconResource = 1;       // packaging/windows/program.rc.in
constexpr uint16_t kIconStyles = 0xF0;  // MB_ICONMASK
// One below INFINITE, so that a very long finite wait does not turn into an endless one.
constexpr uint64_t kLongestWaitMs = INFINITE - 1;

std::wstring class_name;
PopupEvents* events = nullptr;
HWND dropping = nullptr;  // being destroyed by the host
bool lost = false;
bool session_ending = false;

HWND WindowOf(uintptr_t handle) {
  return reinterpret_cast<HWND>(handle);
}
uintptr_t HandleOf(HWND window) {
  return reinterpret_cast<uintptr_t>(window);
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  const uintptr_t handle = HandleOf(window);
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // BeginPaint validates the update region; without it Windows would keep sending WM_PAINT.
      // Exposed can draw through a DC of its own.
      BeginPaint(window, &paint);
      events->Exposed(handle);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // the picture covers it all
    case WM_DPICHANGED:
      // Whole steps only, rounded down: 144 dots an inch give 1 and 192 give 2.
      events->StepChanged(std::max(1, static_cast<int>(LOWORD(wparam)) / kPlainDpi));
      return 0;
    case WM_CLOSE:
      // Returning 0 keeps DefWindowProcW from destroying the window, so closing is left to the
      // receiver.
      events->CloseAsked(handle);
      return 0;
    case WM_DESTROY:
      // DestroyWindow sends WM_DESTROY before it returns, so `dropping` still names the window
      // here when DestroyPopup is the cause.
      if (window != dropping) lost = true;
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      // A zero wparam means the session goes on after all, and nothing is noted.
      if (wparam) session_ending = true;
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // Leaving the switch passes the key to DefWindowProcW, which turns it into WM_CLOSE.
      if (wparam == VK_F4 && (GetKeyState(VK_MENU) & 0x8000) != 0) break;  // the window's close
      if (const auto press = PcKeyPressFromMessage(static_cast<uint32_t>(lparam),
                                                   static_cast<uint32_t>(wparam), KeyStatesNow())) {
        machine::PressKey(machine::BiosKeyWord(*press));
      }
      return 0;
    // Swallowed so that releasing Alt does not put the window into Windows' menu mode.
    case WM_SYSKEYUP:
      return 0;
    case WM_MOUSEMOVE:
      // The coordinates are signed: while the mouse is captured, a pointer left of or above the
      // window gives negative ones.
      events->PointerAt(handle, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      SetCapture(window);  // the release comes here wherever the pointer is by then
      events->ButtonAt(handle, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam), ButtonBit(message),
                       true);
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      events->ButtonAt(handle, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam), ButtonBit(message),
                       false);
      // wparam lists the buttons still down. With left and right held, releasing left leaves
      // MK_RBUTTON set, and the capture stays until right is released too.
      if ((wparam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0) ReleaseCapture();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

bool StartPopups(const std::string& window_class, PopupEvents* new_events) {
  events = new_events;
  class_name = Utf16(window_class);
  WNDCLASSEXW kind{};
  kind.cbSize = sizeof kind;
  kind.lpfnWndProc = Procedure;
  kind.hInstance = GetModuleHandleW(nullptr);
  kind.hIcon = LoadIconW(kind.hInstance, MAKEINTRESOURCEW(kIconResource));
  kind.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  kind.lpszClassName = class_name.c_str();
  return RegisterClassExW(&kind) != 0;
}

PopupArea WorkAreaOfPointer(int& step) {
  POINT pointer{};
  GetCursorPos(&pointer);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(MonitorFromPoint(pointer, MONITOR_DEFAULTTOPRIMARY), &info);
  const RECT& work = info.rcWork;
  // Stands if the probe window cannot be made.
  step = 1;
  // A monitor's density is known through a window on it: a hidden one, made for the asking.
  if (const uintptr_t probe = MakePopup("", {work.left, work.top, 1, 1}, false)) {
    step = std::max(1, static_cast<int>(GetDpiForWindow(WindowOf(probe))) / kPlainDpi);
    // Going through DestroyPopup keeps the probe from being counted as a lost window.
    DestroyPopup(probe);
  }
  return {work.left, work.top, work.right - work.left, work.bottom - work.top};
}

// Without WS_VISIBLE in the style the window stays hidden until ShowPopup. A failed creation gives
// a null window, which becomes handle 0.
uintptr_t MakePopup(const std::string& title, const PopupArea& place, bool topmost) {
  return HandleOf(CreateWindowExW(
      topmost ? WS_EX_TOPMOST : 0, class_name.c_str(), Utf16(title).c_str(), WS_POPUP, place.x,
      place.y, place.width, place.height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
}

void RetitlePopup(uintptr_t handle, const std::string& title) {
  SetWindowTextW(WindowOf(handle), Utf16(title).c_str());
}

void SetPopupTopmost(uintptr_t handle, bool topmost) {
  SetWindowPos(WindowOf(handle), topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// With `move` or `size` false, the matching fields of `place` are ignored. Stacking order and
// focus stay as they are.
void PlacePopup(uintptr_t handle, const PopupArea& place, bool move, bool size) {
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  if (!move) flags |= SWP_NOMOVE;
  if (!size) flags |= SWP_NOSIZE;
  SetWindowPos(WindowOf(handle), nullptr, place.x, place.y, place.width, place.height, flags);
}

PopupArea ShowPopup(uintptr_t handle, const PopupArea& place, bool topmost) {
  const HWND window = WindowOf(handle);
  SetWindowPos(window, topmost ? HWND_TOPMOST : HWND_TOP, place.x, place.y, place.width,
               place.height, SWP_SHOWWINDOW);
  SetForegroundWindow(window);
  // Read back from Windows rather than copied from `place`, since the window may not end up
  // exactly where it was asked to be.
  RECT where{};
  GetWindowRect(window, &where);
  return {where.left, where.top, where.right - where.left, where.bottom - where.top};
}

void HidePopup(uintptr_t handle) {
  ShowWindow(WindowOf(handle), SW_HIDE);
}

// Draws at once and keeps no copy, so the caller must have the pixels at hand again for each
// Exposed. A 320 × 200 picture at scale 2 covers 640 × 400 pixels from the client area's corner.
void DrawPopup(uintptr_t handle, const uint32_t* pixels, int width, int height, int scale) {
  if (width <= 0 || height <= 0) return;
  BITMAPINFO dib{};
  dib.bmiHeader.biSize = sizeof dib.bmiHeader;
  dib.bmiHeader.biWidth = width;
  dib.bmiHeader.biHeight = -height;  // rows from the top
  dib.bmiHeader.biPlanes = 1;
  dib.bmiHeader.biBitCount = 32;  // 0xRRGGBB is a DIB's blue, green, red and unused bytes
  dib.bmiHeader.biCompression = BI_RGB;
  const HWND window = WindowOf(handle);
  const HDC dc = GetDC(window);
  // Pixels are repeated, not blended, so each becomes a solid block.
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, 0, 0, width * scale, height * scale, 0, 0, width, height, pixels, &dib,
                DIB_RGB_COLORS, SRCCOPY);
  ReleaseDC(window, dc);
}

void DestroyPopup(uintptr_t handle) {
  // Must be set before DestroyWindow and cleared after it, because Procedure compares against it
  // during the call.
  dropping = WindowOf(handle);
  DestroyWindow(dropping);
  dropping = nullptr;
}

bool TakePopupLost() {
  // Reading clears the flag, so several losses between two calls are reported as one.
  return std::exchange(lost, false);
}

bool TakeSessionEnding() {
  return std::exchange(session_ending, false);
}

void MovePointerTo(int x, int y) {
  SetCursorPos(x, y);
}

bool WaitForPopupEvent(uint64_t milliseconds) {
  // Returns without looking at the queue; messages already waiting are left for HandlePopupEvents.
  if (milliseconds == 0) return false;
  return WaitForMessageOrCloseRequest(
      static_cast<uint32_t>(std::min(milliseconds, kLongestWaitMs)));
}

bool HandlePopupEvents() {
  return DispatchWaitingMessages();
}

// MessageBoxW runs its own message loop until it is answered, so Procedure can be called for the
// popups meanwhile.
bool ShowSystemMessageBox(const std::string& text, const std::string& caption,
                          uint16_t icon_style) {
  // The mask keeps the icon bits alone, so the box has just an OK button: 0x34 becomes 0x30.
  return MessageBoxW(nullptr, Utf16(text).c_str(), Utf16(caption).c_str(),
                     MB_OK | MB_SETFOREGROUND | (icon_style & kIconStyles)) != 0;
}

// Call it right after the failing call, since later Win32 calls can replace the error code.
std::string LastWindowsError() {
  return "Windows error " + std::to_string(GetLastError());
}

}  // namespace taglines::win32
