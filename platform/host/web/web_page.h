// What the web host asks of the page it runs in: the page's script (web/taglines-page.js)
// owns the document, and the host reaches it only through these calls, each one call into
// the script's `taglinesPage` object that the page hands the module. Pictures go across as
// the bytes of the module's memory, text as UTF-8.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/machine/machine.h"

namespace taglines::web {

// The page's element that takes mouse, touch and keys for the program: the screen's canvas
// for a DOS program, the desktop's layer for a Windows one. A CSS selector.
inline constexpr char kScreenElement[] = "#screen";
inline constexpr char kDesktopElement[] = "#desktop";

// The bytes of the collection file the page gives this run.
std::vector<uint8_t> PageCollection();
// Shows the screen's canvas (true) or the text block (false) as what the program shows.
void ShowGraphicsScreen(bool graphics);
// Puts `rgba` (640 × 480 pixels, four bytes each, rows from the top) on the screen's canvas.
void PresentScreen(const uint8_t* rgba);
// Shows the desktop's window `id` with its picture `rgba` (width × height) at (left, top) of
// the desktop, or hides it when `visible` is false.
void PresentWindow(uintptr_t id, int left, int top, int width, int height, const uint8_t* rgba,
                   bool visible);
// The desktop's window `id` is gone.
void RemoveWindow(uintptr_t id);
// The text block's text: the text screen's rows as UTF-8, lines ended by LF.
void ShowText(std::string_view utf8);
// The words the program showed last, for the page's live region.
void SayWords(std::string_view utf8);
// Shows a message box and returns once the user has closed it; the program waits meanwhile.
void ShowMessageBox(std::string_view text_utf8, std::string_view caption_utf8);
// The BIOS beep.
void Beep();
// Puts `selector`'s element in full screen, or takes it out; from a key's handler only.
void ToggleFullScreen(const char* selector);
// The screen pixel under the page point (client_x, client_y) of `selector`'s element, which
// shows `width` × `height` pixels, in `x` and `y`.
void PagePointToPixel(const char* selector, int width, int height, double client_x, double client_y,
                      int& x, int& y);

// Gives the browser its turn until input comes (WakeUp) or `timeout_ms` has passed (-1: no
// limit); the program's state stays as it is meanwhile, and input handlers may change it.
void WaitForWakeUp(int timeout_ms);
// Ends a WaitForWakeUp early: input has come.
void WakeUp();

// The date and time of day where the browser is.
machine::LocalTime PageLocalTime();

// Milliseconds since the page began, with fractions; never goes back.
double PageMilliseconds();

}  // namespace taglines::web
