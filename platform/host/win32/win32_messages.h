// The wait both Win32 hosts make, for a window message or a console close request, and the
// dispatch of the messages that wait. Its interface names no Win32 type, so that the Windows
// subset's host, which cannot include windows.h, uses it too.
#pragma once

#include <cstdint>

namespace taglines::win32 {

constexpr uint32_t kWaitWithoutEnd = UINT32_MAX;  // INFINITE

// Dispatches every message waiting on this thread; whether there was any.
bool DispatchWaitingMessages();

// Waits up to `milliseconds` (kWaitWithoutEnd: until something comes) for a message, which it
// then dispatches with those after it, or a close request; whether either came (a message only
// when dispatching found one).
bool WaitForMessageOrCloseRequest(uint32_t milliseconds);

}  // namespace taglines::win32
