/* The yardstick of saylet under Wine: the least a Win32 program does to show a small dialog
 * with one line of text, a captionless topmost popup of saylet's size centred on the work area
 * with a STATIC child in the font Windows matches for "MS Sans Serif" at 8 points without
 * smoothing; then waiting, a timer waking it once a second as saylet's countdown does.
 *
 *   bare_static_dialog
 */
#include <windows.h>

static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

int main(void) {
  const int width = 308, height = 89;
  WNDCLASSW kind = {0};
  RECT work;
  HWND window, text;
  HFONT font;
  MSG message;
  kind.lpfnWndProc = Procedure;
  kind.hInstance = GetModuleHandleW(NULL);
  kind.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  kind.lpszClassName = L"bare_static_dialog";
  RegisterClassW(&kind);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  window = CreateWindowExW(WS_EX_TOPMOST, kind.lpszClassName, L"Thought for the day...",
                           WS_POPUP | WS_BORDER, work.left + (work.right - work.left - width) / 2,
                           work.top + (work.bottom - work.top - height) / 2, width, height, NULL,
                           NULL, kind.hInstance, NULL);
  text = CreateWindowExW(0, L"STATIC", L"A saying of the day, on one line of its own.",
                         WS_CHILD | WS_VISIBLE | SS_CENTER, 10, 30, width - 20, 20, window, NULL,
                         kind.hInstance, NULL);
  font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
  SendMessageW(text, WM_SETFONT, (WPARAM)font, FALSE);
  ShowWindow(window, SW_SHOWNORMAL);
  SetTimer(window, 1, 1000, NULL);
  while (GetMessageW(&message, NULL, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}
