// saylet: tests the Windows version, takes the block for the quotation table, reads the
// timeout from the command line, and runs the quotation dialog with the three-dimensional
// look. The dialog loads the collection when it starts, centres itself above all other
// windows, puts the pointer near its lower right corner and counts the seconds; a right
// click shows another quotation and starts the count again.
#include "programs/saylet/saylet.h"

#include <string_view>

#include "platform/runtime/val.h"
#include "platform/windows/ctl3d.h"
#include "platform/windows/heap.h"
#include "platform/windows/windows.h"
#include "programs/quotes/quotes.h"

namespace {

constexpr int16_t QuoteTextId = 100;
constexpr UINT SecondsTimerId = 2000;
constexpr UINT SecondsTimerIntervalMs = 1000;
constexpr int16_t DefaultTimeoutSeconds = 5;
constexpr int16_t PointerInsetPixels = 10;
constexpr CodeLocation TableBlockStep{0x0001, 0x0060};

int16_t TimeoutSeconds = DefaultTimeoutSeconds;
int16_t ElapsedSeconds = 0;
QuoteTable Table{nullptr, 0, QuoteSlotKind::ZeroTerminated};

void ShowRandomQuote(HWND dialog) {
  const int16_t number = PickQuote(Table);
  SetDlgItemText(dialog, QuoteTextId,
                 reinterpret_cast<LPCSTR>(Table.Quotes + QuoteSlotSize * (number - 1)));
}

void InitialiseDialog(HWND dialog) {
  LoadQuotes(Table, QuoteFailurePolicy::KeepWhatWasRead);
  SeedFromClock();
  if (Table.Count > 0) ShowRandomQuote(dialog);

  RECT dialog_rect;
  RECT screen_rect;
  GetWindowRect(dialog, &dialog_rect);
  GetWindowRect(GetDesktopWindow(), &screen_rect);
  // Whole 16-bit arithmetic, as the program always did it: each division truncates.
  const auto width = static_cast<int16_t>(dialog_rect.right - dialog_rect.left);
  const auto height = static_cast<int16_t>(dialog_rect.bottom - dialog_rect.top);
  const auto x = static_cast<int16_t>(screen_rect.right / 2 - width / 2);
  const auto y = static_cast<int16_t>(screen_rect.bottom / 2 - height / 2);
  SetWindowPos(dialog, HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE);
  ShowWindow(dialog, SW_SHOWNORMAL);

  GetWindowRect(dialog, &dialog_rect);
  SetCursorPos(static_cast<int16_t>(dialog_rect.right - PointerInsetPixels),
               static_cast<int16_t>(dialog_rect.bottom - PointerInsetPixels));
  ElapsedSeconds = 0;
  SetTimer(dialog, SecondsTimerId, SecondsTimerIntervalMs, nullptr);
}

BOOL CALLBACK QuoteDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      InitialiseDialog(dialog);
      return TRUE;
    case WM_TIMER:
      if (wParam == SecondsTimerId) {
        ElapsedSeconds = static_cast<int16_t>(ElapsedSeconds + 1);
        if (ElapsedSeconds == TimeoutSeconds) EndDialog(dialog, 0);
      }
      return FALSE;
    case WM_COMMAND:
    case WM_LBUTTONDOWN:
    case WM_CLOSE:
      EndDialog(dialog, 0);
      return FALSE;
    case WM_RBUTTONDOWN:
      if (Table.Count > 0) ShowRandomQuote(dialog);
      ElapsedSeconds = 0;
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

int16_t ReadTimeoutSeconds(const char* command_line) {
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  const char* first = command_line;
  while (*first != '\0' && blank(*first)) ++first;
  const char* end = first;
  while (*end != '\0' && !blank(*end)) ++end;
  int32_t value = 0;
  if (end == first ||
      !ValLongInt(std::string_view(first, static_cast<size_t>(end - first)), value)) {
    return DefaultTimeoutSeconds;
  }
  return static_cast<int16_t>(static_cast<uint16_t>(value));
}

int PASCAL WinMain(HINSTANCE instance, HINSTANCE, LPSTR command_line, int16_t) {
  if (LOWORD(GetVersion()) <= 3) {
    MessageBox(nullptr, "This program requires Windows 3.1 or later", "Saylet",
               MB_OK | MB_ICONSTOP);
    return 0;
  }
  Table.Quotes =
      static_cast<uint8_t*>(GetMem(static_cast<uint16_t>(QuoteBlockSize), TableBlockStep));
  Table.Quotes[0] = 0;  // slot 1 stays empty when nothing is loaded
  TimeoutSeconds = ReadTimeoutSeconds(command_line);

  Ctl3dRegister(instance);
  Ctl3dAutoSubclass(instance);
  const FARPROC dialog_procedure =
      MakeProcInstance(reinterpret_cast<FARPROC>(QuoteDialogProc), instance);
  DialogBox(instance, "TAGDIALOG", nullptr, reinterpret_cast<DLGPROC>(dialog_procedure));
  FreeProcInstance(dialog_procedure);
  Ctl3dUnregister(instance);
  FreeMem(Table.Quotes);
  Table.Quotes = nullptr;
  return 0;
}
