/* The yardstick of linequote under Wine: one line written in bright white to the console with
 * WriteConsoleW and the console's colours put back, the least a console program does to show a
 * saying; it reads no collection.
 */
#include <windows.h>

int main(void) {
  static const wchar_t line[] = L"A saying of the day, on one line of its own.\r\n";
  HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING, 0, NULL);
  CONSOLE_SCREEN_BUFFER_INFO info;
  DWORD written;
  GetConsoleScreenBufferInfo(console, &info);
  SetConsoleTextAttribute(
      console, FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE | FOREGROUND_INTENSITY);
  WriteConsoleW(console, line, (DWORD)(sizeof line / sizeof line[0] - 1), &written, NULL);
  SetConsoleTextAttribute(console, info.wAttributes);
  return 0;
}
