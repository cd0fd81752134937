// The Windows subset's power-on state, for the machine's reset; programs never see it.
#pragma once

namespace win {

// Back to the state before any Windows program ran: no window, timer, message or heap block
// left; the display stays installed.
void ResetWindows();

}  // namespace win
