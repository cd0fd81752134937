// The graphics screen in a Win32 window: the frame of the machine's screen as an 8-bit DIB with
// its colours, drawn by StretchDIBits at a whole scale (ScreenFit) on the monitor's real pixels
// (the programs declare per-monitor DPI awareness, so Windows stretches nothing), only the rows
// that changed. The system's pointer is hidden over the picture: the programs draw their own.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/host/desktop/frame_changes.h"
#include "platform/host/desktop/screen_fit.h"
#include "platform/machine/machine.h"

namespace taglines::win32 {

class Win32Screen {
 public:
  // Opens the window of class `window_class` titled `title` (UTF-8), with the program's icon
  // resource, centred on the work area of the monitor that holds the pointer at `scale_setting`
  // (0: the largest that fits), shown when `show` is true and else hidden until Show;
  // `procedure` gets its messages. Or opens it again. False when it cannot be had.
  bool Open(unsigned scale_setting, const std::string& window_class, const std::string& title,
            WNDPROC procedure, bool show);
  void Show();
  // Hides the window; it goes with the process.
  void Close();
  bool is_open() const { return shown_; }
  HWND window() const { return window_; }

  // Draws what changed in the frame of `vga` and `mouse`.
  void Present(const machine::Vga& vga, const machine::Mouse& mouse);
  // Answers WM_PAINT: draws the frame last shown again.
  void Paint();
  // The window's size changed: the picture is fitted and drawn again.
  void Resized();
  // Alt+Enter: full screen on the window's monitor, or back to the window it was.
  void ToggleFullScreen();

  void ToScreen(int x, int y, int& screen_x, int& screen_y) const {
    fit_.ToScreen(x, y, screen_x, screen_y);
  }
  void ToWindow(int x, int y, int& window_x, int& window_y) const {
    fit_.ToWindow(x, y, window_x, window_y);
  }

 private:
  // Draws rows [top, bottom) of `frame` on `dc`.
  void DrawRows(HDC dc, const machine::Frame& frame, int top, int bottom) const;
  // Blackens what of the window the picture leaves uncovered.
  void FillBorder(HDC dc) const;

  HWND window_ = nullptr;
  bool shown_ = false;
  bool full_screen_ = false;
  RECT windowed_{};  // where the window was before it went full screen
  desktop::ScreenFit fit_;
  desktop::FrameChanges changes_;
};

}  // namespace taglines::win32
