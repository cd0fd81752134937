// The window's style is a fixed-size one (no sizing border, no maximise), sized so that its
// client area is the picture at its scale; full screen is a popup over the whole monitor, the
// picture centred in black.
#include "platform/host/win32/win32_screen.h"

#include <algorithm>
#include <vector>

#include "platform/host/live/windows_text.h"

namespace taglines::win32 {
namespace {

// Shows the VGA picture in one window, scaled by whole steps. Open creates, sizes and centres the
// window; Resized then works out in fit_ where the picture lies, and all drawing relies on that.
// Present draws just the bands of rows that changes_ reports as changed, while Paint redraws the
// whole frame already shown when Windows asks for it. Close only hides the window, so a later Open
// reuses it.
constexpr int kWidth = machine::kScreenWidth;
constexpr int kHeight = machine::kScreenHeight;
constexpr DWORD kWindowedStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kFullScreenStyle = WS_POPUP;
constexpr WORD kIconResource = 1;  // packaging/windows/program.rc.in

// A DIB header for 8-bit pixels with the frame's colours, its rows from the top.
struct PaletteDib {
  // The header must be followed directly by the colours, as in BITMAPINFO, because DrawRows casts
  // this struct to one. BITMAPINFO itself has room for a single colour.
  BITMAPINFOHEADER header;
  RGBQUAD colours[256];
};

// The work area leaves out the taskbar; the full rectangle, used for full screen, includes it.
RECT MonitorRect(HMONITOR monitor, bool work_area) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(monitor, &info);
  return work_area ? info.rcWork : info.rcMonitor;
}

}  // namespace

bool Win32Screen::Open(unsigned scale_setting, const std::string& window_class,
                       const std::string& title, WNDPROC procedure, bool show) {
  // A window from an earlier Open keeps its size, title and procedure; the other arguments are
  // then ignored.
  if (window_ != nullptr) {
    if (show) Show();
    shown_ = true;
    return true;
  }
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  const std::wstring class_name = Utf16(window_class);
  WNDCLASSEXW kind{};
  kind.cbSize = sizeof kind;
  kind.style = CS_OWNDC;
  kind.lpfnWndProc = procedure;
  kind.hInstance = instance;
  kind.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconResource));
  kind.hCursor = nullptr;  // set by WM_SETCURSOR: none over the picture
  kind.hbrBackground = nullptr;
  kind.lpszClassName = class_name.c_str();
  if (RegisterClassExW(&kind) == 0) return false;
  // Made before its final size is known, because GetDpiForWindow needs a window to ask. The size
  // given here is replaced below.
  window_ =
      CreateWindowExW(0, class_name.c_str(), Utf16(title).c_str(), kWindowedStyle, CW_USEDEFAULT,
                      CW_USEDEFAULT, kWidth, kHeight, nullptr, nullptr, instance, nullptr);
  if (window_ == nullptr) return false;
  // Placed on the monitor that holds the pointer, in its real pixels.
  POINT pointer{};
  GetCursorPos(&pointer);
  const RECT work = MonitorRect(MonitorFromPoint(pointer, MONITOR_DEFAULTTOPRIMARY), true);
  const desktop::Area area{work.left, work.top, work.right - work.left, work.bottom - work.top};
  // A setting of 0 means the largest scale that fits the work area.
  const int scale =
      scale_setting ? static_cast<int>(scale_setting) : desktop::LargestFittingScale(area);
  RECT outer{0, 0, kWidth * scale, kHeight * scale};
  // Grows the rectangle outwards, so left and top turn negative: a 640-pixel client with 3-pixel
  // borders runs from -3 to 643, 646 wide.
  AdjustWindowRectExForDpi(&outer, kWindowedStyle, FALSE, 0, GetDpiForWindow(window_));
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  // Centred in the work area: a 646-pixel window on a 1920-pixel area starting at 0 goes to x =
  // 637. One larger than the area overhangs it equally on both sides.
  SetWindowPos(window_, nullptr, area.x + (area.width - width) / 2,
               area.y + (area.height - height) / 2, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  // WM_SIZE comes only when the size changes, so the fit is worked out here in any case.
  Resized();
  if (show) Show();
  shown_ = true;
  return true;
}

void Win32Screen::Show() {
  if (window_ == nullptr) return;
  ShowWindow(window_, SW_SHOWNORMAL);
  SetForegroundWindow(window_);
}

void Win32Screen::Close() {
  if (window_ != nullptr) ShowWindow(window_, SW_HIDE);
  shown_ = false;
}

void Win32Screen::Resized() {
  RECT client{};
  GetClientRect(window_, &client);
  // The fit comes first, since whatever is drawn after this reads it.
  fit_.Fit(client.right, client.bottom);
  changes_.Invalidate();
  // Queues a WM_PAINT without erasing, so that Paint draws the picture and border at their new
  // places.
  InvalidateRect(window_, nullptr, FALSE);
}

// Draws rows `top` up to but not including `bottom`. The DIB describes that band alone: rows 10 to
// 14 at scale 2 with offset_y 20 are a 4-row DIB drawn at y = 40, 8 pixels high. DIB rows are
// aligned to 4 bytes, so kWidth must be a multiple of 4, and the frame may have at most 256
// colours.
void Win32Screen::DrawRows(HDC dc, const machine::Frame& frame, int top, int bottom) const {
  PaletteDib dib{};
  dib.header.biSize = sizeof dib.header;
  dib.header.biWidth = kWidth;
  dib.header.biHeight = -(bottom - top);  // rows from the top, the band alone
  dib.header.biPlanes = 1;
  dib.header.biBitCount = 8;
  dib.header.biCompression = BI_RGB;
  dib.header.biClrUsed = static_cast<DWORD>(frame.colours.size());
  for (size_t i = 0; i < frame.colours.size(); ++i) {
    dib.colours[i] = {frame.colours[i].blue, frame.colours[i].green, frame.colours[i].red, 0};
  }
  const int scale = fit_.scale();
  StretchDIBits(dc, fit_.offset_x(), fit_.offset_y() + top * scale, kWidth * scale,
                (bottom - top) * scale, 0, 0, kWidth, bottom - top,
                &frame.indices[static_cast<size_t>(top) * kWidth],
                reinterpret_cast<const BITMAPINFO*>(&dib), DIB_RGB_COLORS, SRCCOPY);
}

void Win32Screen::FillBorder(HDC dc) const {
  if (!fit_.has_border()) return;
  RECT client{};
  GetClientRect(window_, &client);
  // A stock brush, which needs no deleting.
  const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  // Top and bottom span the full width, left and right only the height between them, so no pixel
  // is filled twice. Bands without area are skipped below.
  const RECT bands[] = {
      {0, 0, client.right, fit_.visible_top()},
      {0, fit_.visible_bottom(), client.right, client.bottom},
      {0, fit_.visible_top(), fit_.visible_left(), fit_.visible_bottom()},
      {fit_.visible_right(), fit_.visible_top(), client.right, fit_.visible_bottom()},
  };
  for (const RECT& band : bands) {
    if (band.left < band.right && band.top < band.bottom) FillRect(dc, &band, black);
  }
}

void Win32Screen::Present(const machine::Vga& vga, const machine::Mouse& mouse) {
  if (window_ == nullptr) return;
  const std::vector<desktop::RowBand> bands = changes_.Compose(vga, mouse);
  if (bands.empty()) return;
  const HDC dc = GetDC(window_);
  // The border is refilled only when the whole picture is redrawn; smaller changes do not touch
  // it.
  if (bands.size() == 1 && bands[0].top == 0 && bands[0].bottom == kHeight) FillBorder(dc);
  for (const desktop::RowBand& band : bands) DrawRows(dc, changes_.next(), band.top, band.bottom);
  ReleaseDC(window_, dc);
  // Comes last, because the loop above still draws from next().
  changes_.Accept();
}

void Win32Screen::Paint() {
  PAINTSTRUCT paint;
  // This DC is clipped to the area that needs painting, so drawing everything changes only that
  // part.
  const HDC dc = BeginPaint(window_, &paint);
  FillBorder(dc);
  DrawRows(dc, changes_.shown(), 0, kHeight);
  EndPaint(window_, &paint);
}

void Win32Screen::ToggleFullScreen() {
  if (!full_screen_) {
    // Saved before the style and size change, as it is the only record of where to put the window
    // back.
    GetWindowRect(window_, &windowed_);
    const RECT monitor = MonitorRect(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), false);
    // Setting GWL_STYLE replaces the whole style, so WS_VISIBLE has to be given again. The new
    // frame takes effect only with SWP_FRAMECHANGED in the next call.
    SetWindowLongPtrW(window_, GWL_STYLE, kFullScreenStyle | WS_VISIBLE);
    SetWindowPos(window_, HWND_TOP, monitor.left, monitor.top, monitor.right - monitor.left,
                 monitor.bottom - monitor.top, SWP_FRAMECHANGED);
  } else {
    SetWindowLongPtrW(window_, GWL_STYLE, kWindowedStyle | WS_VISIBLE);
    SetWindowPos(window_, nullptr, windowed_.left, windowed_.top, windowed_.right - windowed_.left,
                 windowed_.bottom - windowed_.top, SWP_FRAMECHANGED | SWP_NOZORDER);
  }
  full_screen_ = !full_screen_;
  Resized();
}

}  // namespace taglines::win32
