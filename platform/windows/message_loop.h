// The subset's message queue: posted messages, timers that keep their rhythm, and the mouse
// and keys of the machine turned into messages for the window they belong to.
#pragma once

#include "platform/windows/window_state.h"

namespace win {

// Puts `message` at the end of the queue.
void PostWindowMessage(const Message& message);

// The next message: a posted one, else a due timer's WM_TIMER. While there is none, windows
// that changed are repainted and shown, and the host waits for input until the next timer
// is due.
Message WaitForMessage();

// Drops the queued messages and timers of `window`.
void ForgetWindow(HWND window);

// Makes the subset hear the machine's mouse buttons and keys.
void ListenToMachineInput();

}  // namespace win
