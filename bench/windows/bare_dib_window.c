/* The yardstick of deskquote under Wine: the least a Win32 program does to show a 640x480
 * picture of 16 colours in a window, an 8-bit DIB drawn by StretchDIBits at a whole scale into
 * a fixed-size window of WIDTH x HEIGHT client pixels, then waiting in GetMessage till it is
 * closed.
 *
 *   bare_dib_window [WIDTH HEIGHT]   (1280 960 by default)
 */
#include <windows.h>

#include <stdlib.h>

static BITMAPINFO* dib;
static unsigned char pixels[640 * 480];

static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    RECT client;
    HDC dc = BeginPaint(window, &paint);
    GetClientRect(window, &client);
    StretchDIBits(dc, 0, 0, client.right, client.bottom, 0, 0, 640, 480, pixels, dib,
                  DIB_RGB_COLORS, SRCCOPY);
    EndPaint(window, &paint);
    return 0;
  }
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

int main(int argc, char** argv) {
  const int width = argc > 2 ? atoi(argv[1]) : 1280;
  const int height = argc > 2 ? atoi(argv[2]) : 960;
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  WNDCLASSW kind = {0};
  RECT outer = {0, 0, width, height};
  HWND window;
  MSG message;
  int i;
  dib = calloc(1, sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
  dib->bmiHeader.biSize = sizeof dib->bmiHeader;
  dib->bmiHeader.biWidth = 640;
  dib->bmiHeader.biHeight = -480;
  dib->bmiHeader.biPlanes = 1;
  dib->bmiHeader.biBitCount = 8;
  dib->bmiHeader.biClrUsed = 16;
  for (i = 0; i < 16; ++i) {
    dib->bmiColors[i].rgbRed = (BYTE)(i * 16);
    dib->bmiColors[i].rgbGreen = (BYTE)(255 - i * 16);
    dib->bmiColors[i].rgbBlue = (BYTE)(i * 8);
  }
  for (i = 0; i < 640 * 480; ++i) pixels[i] = (unsigned char)((i / 640 / 30) % 16);
  kind.lpfnWndProc = Procedure;
  kind.hInstance = GetModuleHandleW(NULL);
  kind.lpszClassName = L"bare_dib_window";
  RegisterClassW(&kind);
  AdjustWindowRect(&outer, style, FALSE);
  window = CreateWindowExW(0, kind.lpszClassName, L"bare_dib_window", style, CW_USEDEFAULT,
                           CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top, NULL,
                           NULL, kind.hInstance, NULL);
  ShowWindow(window, SW_SHOWNORMAL);
  while (GetMessageW(&message, NULL, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}
