// The part of the Windows 3.1 programming interface that this project's Windows program
// uses: the 16-bit types, the message, style and flag values, and the KERNEL and USER
// functions with their Windows names. Behind them runs the project's own window and dialog
// manager (see dialog_manager.h); a program includes only this header and ctl3d.h.
#pragma once

#include <cstdint>

#include "platform/windows/window_constants.h"

// Calling conventions and pointer sizes of 16-bit Windows mean nothing here.
#define FAR
#define NEAR
#define PASCAL
#define WINAPI
#define CALLBACK

using BOOL = int16_t;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint16_t;
using LONG = int32_t;
using WPARAM = uint16_t;
using LPARAM = int32_t;
using LRESULT = int32_t;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;

inline constexpr BOOL FALSE = 0;
inline constexpr BOOL TRUE = 1;

// Handles are opaque: a program only passes them back.
struct HWND__;
using HWND = HWND__*;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
struct HGLOBAL__;
using HGLOBAL = HGLOBAL__*;

// A rectangle in screen pixels; right and bottom lie just outside it.
struct RECT {
  int16_t left, top, right, bottom;
};
using LPRECT = RECT*;

using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT, DWORD);
// A procedure instance. Any procedure converts to it and back without a warning.
using FARPROC = void (*)();

#define TAGLINES_DEFINE_STYLE(name, value) inline constexpr DWORD name = value;
TAGLINES_WINDOW_STYLE_NAMES(TAGLINES_DEFINE_STYLE)
#undef TAGLINES_DEFINE_STYLE

// Messages.
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr UINT WM_MBUTTONUP = 0x0208;

// Mouse-message key state (wParam).
inline constexpr WPARAM MK_LBUTTON = 0x0001;
inline constexpr WPARAM MK_RBUTTON = 0x0002;
inline constexpr WPARAM MK_MBUTTON = 0x0010;

// Virtual keys.
inline constexpr WPARAM VK_RETURN = 0x0D;
inline constexpr WPARAM VK_ESCAPE = 0x1B;

// Dialog commands.
inline constexpr int16_t IDOK = 1;
inline constexpr int16_t IDCANCEL = 2;

// Message box styles.
inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_ICONHAND = 0x0010;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_SYSTEMMODAL = 0x1000;

// ShowWindow.
inline constexpr int16_t SW_HIDE = 0;
inline constexpr int16_t SW_SHOWNORMAL = 1;
inline constexpr int16_t SW_SHOW = 5;

// SetWindowPos.
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;
inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(intptr_t{-1});
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(intptr_t{-2});

// GlobalAlloc.
inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;

inline WORD LOWORD(DWORD value) {
  return static_cast<WORD>(value & 0xFFFF);
}
inline WORD HIWORD(DWORD value) {
  return static_cast<WORD>(value >> 16);
}
inline BYTE LOBYTE(WORD value) {
  return static_cast<BYTE>(value & 0xFF);
}
inline BYTE HIBYTE(WORD value) {
  return static_cast<BYTE>(value >> 8);
}
inline LONG MAKELONG(WORD low, WORD high) {
  return static_cast<LONG>(static_cast<DWORD>(high) << 16 | low);
}

// The program's entry, which it defines: its instance, no previous instance, the command line
// after the program name, and how to show its main window. Returns the exit code.
int PASCAL WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int16_t show);

// KERNEL

// The Windows version: major version in the low byte of the low word, minor in its high byte.
DWORD GetVersion();

// A procedure instance of `procedure` for `instance`, to be given back with FreeProcInstance.
FARPROC MakeProcInstance(FARPROC procedure, HINSTANCE instance);
void FreeProcInstance(FARPROC procedure);

// `bytes` of the global heap (zeroed with GMEM_ZEROINIT); nullptr when the heap has no room.
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
// The memory of `block`; nullptr for a block that is not allocated.
LPVOID GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
// Gives `block` back; nullptr on success, `block` when it was not allocated.
HGLOBAL GlobalFree(HGLOBAL block);

// USER

// Shows a message box and waits until it is dismissed; returns the button chosen (IDOK).
// A null caption shows "Error".
int16_t MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);

// Creates the dialog `template_name` of `instance`'s resources, hidden unless its style says
// WS_VISIBLE, sends it WM_INITDIALOG and runs its messages until EndDialog; returns the
// result given to EndDialog, or -1 when the dialog could not be created.
int16_t DialogBox(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC procedure);
// Makes the running DialogBox of `dialog` return `result` once the current message is done.
BOOL EndDialog(HWND dialog, int16_t result);

// Sets the text of the control `id` of `dialog` to the zero-terminated `text`.
void SetDlgItemText(HWND dialog, int16_t id, LPCSTR text);

// The window's rectangle, frame included, in screen pixels.
void GetWindowRect(HWND window, LPRECT rect);
// The desktop window, which covers the whole display.
HWND GetDesktopWindow();
// Moves, sizes and restacks `window` as `flags` allow; `insert_after` may be HWND_TOPMOST.
BOOL SetWindowPos(HWND window, HWND insert_after, int16_t x, int16_t y, int16_t cx, int16_t cy,
                  UINT flags);
// Shows or hides `window`; returns whether it was visible before.
BOOL ShowWindow(HWND window, int16_t command);
// Moves the mouse pointer to the screen point (x, y).
void SetCursorPos(int16_t x, int16_t y);
// Starts (or restarts) timer `id` of `window`, due every `elapse_ms` (at least 55); its ticks
// come as WM_TIMER, so `procedure` must be null. Returns `id`, or 0 for no such window.
UINT SetTimer(HWND window, UINT id, UINT elapse_ms, TIMERPROC procedure);
BOOL KillTimer(HWND window, UINT id);
