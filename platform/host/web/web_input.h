// Mouse, touch and keys from one element of the page, through emscripten's HTML5 API, given to
// the machine as the desktop host gives them: the pointer in screen pixels, the buttons held,
// keys by their place on the keyboard. A long press on a touch screen is the right button, a
// tap the left. Alt+Enter puts the element in full screen instead of reaching the program.
//
// The handlers run whenever the browser has an event for the page, also while the program
// waits in WaitForWakeUp (web_page.h), which each of them ends.
#pragma once

#include <cstdint>

namespace taglines::web {

// Starts taking input from `selector`'s element (it stays for the page's life), which shows a
// screen of `width` × `height` pixels.
void ListenForInput(const char* selector, int width, int height);

// Called at each look the program takes at its input: lets go of buttons whose press has been
// seen long enough. True when input has come since the last call.
bool TakeInput();

// Milliseconds until a button let go of is let go of for the program: 0 when due at the next
// look, -1 when none waits.
int MillisecondsToRelease();

}  // namespace taglines::web
