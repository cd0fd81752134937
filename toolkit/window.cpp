// Placeholder until the window frame is written.
#include "toolkit/toolkit.h"

// Satisfies the linker for callers of these window calls: each body ignores its arguments and
// draws nothing.
void DrawSunkenBevel(int16_t, int16_t, int16_t, int16_t) {}
void DrawRaisedBevel(int16_t, int16_t, int16_t, int16_t) {}
void OpenWindow(int16_t, int16_t, int16_t, int16_t, std::string_view) {}
void DrawShadowText(int16_t, int16_t, std::string_view) {}
void TrackCloseButton(int16_t, int16_t) {}
// The braces build an empty string, whatever the arguments.
std::string DateLineText(uint8_t, uint8_t, uint8_t, uint16_t) { return {}; }
