// Console events for the live hosts on Windows, in the terms of live_signals.h: Ctrl+C and
// Ctrl+Break stand for SIGINT; closing the console, the user signing out and the system
// shutting down for SIGHUP and SIGTERM. Windows calls the handler on a thread of its own for
// each event, which is the signal thread of the POSIX hosts made for free: nothing of it runs
// inside the program's code. A process ended by an event ends with STATUS_CONTROL_C_EXIT,
// Windows' own code for a program that Ctrl+C ended.
#include <windows.h>

#include <atomic>
#include <cstring>

#include "platform/host/live/live_signals.h"

namespace taglines {
namespace {

constexpr int kEndedByConsole = static_cast<int>(STATUS_CONTROL_C_EXIT);
constexpr DWORD kTakenPollMs = 5;

std::atomic<bool> routed{false};
SignalRoute route;
std::atomic<int> requests{0};
char restore_bytes[17] = {};

// Whether the program took the request up within kRequestGraceMs.
bool TakenInTime() {
  for (DWORD waited = 0; waited < kRequestGraceMs; waited += kTakenPollMs) {
    if (route.taken()) return true;
    Sleep(kTakenPollMs);
  }
  return route.taken();
}

BOOL WINAPI OnConsoleEvent(DWORD event) {
  const bool interrupt = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
  const bool request = interrupt || route.every_signal;
  if (!routed.load() || !request || requests.fetch_add(1) > 0) EndProcessAtOnce(kEndedByConsole);
  route.deliver();
  if (!TakenInTime()) EndProcessAtOnce(kEndedByConsole);
  // Closing the console ends the process when the handler returns, whatever it says: the
  // program has until then to end in its own way.
  if (!interrupt) {
    while (true) Sleep(INFINITE);
  }
  return TRUE;
}

}  // namespace

void StartSignalThread() {
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

void HandleSignalsWithoutThread(void (*interrupt)(), bool (*taken)()) {
  RouteSignalsToProgram({.every_signal = false, .deliver = interrupt, .taken = taken});
}

void RouteSignalsToProgram(const SignalRoute& new_route) {
  route = new_route;
  routed.store(true);
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

void SetTerminalRestore(std::string_view bytes) {
  const size_t length = bytes.size() < 16 ? bytes.size() : 16;
  bytes.copy(restore_bytes, length);
  restore_bytes[length] = '\0';
}

void EndProcessAtOnce(int exit_code) {
  if (restore_bytes[0] != '\0') {
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, 0, nullptr);
    if (console != INVALID_HANDLE_VALUE) {
      DWORD written = 0;
      WriteConsoleA(console, restore_bytes, static_cast<DWORD>(strlen(restore_bytes)), &written,
                    nullptr);
    }
  }
  ExitProcess(static_cast<UINT>(exit_code));
}

}  // namespace taglines
