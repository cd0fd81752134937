// The wait ends at once for input already in the queue (MWMO_INPUTAVAILABLE), even input that
// a look with PeekMessage saw and left there: without it such input would wait for the next.
#include "platform/host/win32/win32_messages.h"

#include <windows.h>

#include "platform/host/win32/win32_signals.h"

namespace taglines::win32 {

static_assert(kWaitWithoutEnd == INFINITE);

bool DispatchWaitingMessages() {
  bool any = false;
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    DispatchMessageW(&message);
    any = true;
  }
  return any;
}

bool WaitForMessageOrCloseRequest(uint32_t milliseconds) {
  const HANDLE close_request = CloseRequestEvent();
  const DWORD woke = MsgWaitForMultipleObjectsEx(1, &close_request, milliseconds, QS_ALLINPUT,
                                                 MWMO_INPUTAVAILABLE);
  if (woke == WAIT_OBJECT_0 + 1) return DispatchWaitingMessages();
  return woke == WAIT_OBJECT_0;
}

}  // namespace taglines::win32
