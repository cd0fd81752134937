// The graphics library's own state and the pixel helpers its parts share. Only the library's
// source files include this.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/graphics/graphics.h"
#include "platform/graphics/screen_words.h"
#include "platform/machine/machine.h"

namespace machine::graphics {

struct Viewport {
  int x1 = 0, y1 = 0, x2 = kScreenWidth - 1, y2 = kScreenHeight - 1;
  bool clip = true;
};

struct State {
  bool active = false;
  int16_t result = grOk;
  bool driver_registered = false;
  bool small_font_registered = false;
  uint8_t mode_before_graphics = kMode80ColumnColourText;
  uint8_t colour = 15;
  uint16_t fill_pattern = SolidFill;
  uint8_t fill_colour = 15;
  uint16_t line_pattern = 0xFFFF;
  uint16_t line_style = SolidLn;
  uint16_t thickness = NormWidth;
  TextSettingsType text{DefaultFont, HorizDir, 1, LeftText, TopText};
  Viewport viewport;
  ScreenWords words;
};

State& Library();

// True while graphics are on; otherwise the result becomes grNoInitGraph and nothing is drawn.
inline bool Drawing() {
  if (Library().active) return true;
  Library().result = grNoInitGraph;
  return false;
}

// Puts the drawing defaults back, as InitGraph leaves them.
void ResetDrawingState(State& state);

// Colour index at screen position (x, y), as a writable byte; the caller checks the range.
inline uint8_t& ScreenPixel(int x, int y) {
  return TheMachine().vga.pixels[static_cast<size_t>(y * kScreenWidth + x)];
}

// Sets the pixel at viewport position (x, y) to `colour`, unless it is clipped away.
inline void Plot(int x, int y, uint8_t colour) {
  const Viewport& v = Library().viewport;
  const int sx = v.x1 + x;
  const int sy = v.y1 + y;
  if (sx < 0 || sy < 0 || sx >= kScreenWidth || sy >= kScreenHeight) return;
  if (v.clip && (sx > v.x2 || sy > v.y2 || x < 0 || y < 0)) return;
  ScreenPixel(sx, sy) = colour & 0x0F;
}

// Draws a one-pixel line in `colour` from (x1, y1) to (x2, y2), both ends included, applying
// `pattern` from its top bit on (all ones for a solid line).
void DrawThinLine(int x1, int y1, int x2, int y2, uint8_t colour, uint16_t pattern);

// Keeps `text`, drawn in the screen box from (left, top) to (right, bottom) (edges out), among
// the screen's words (screen_words.h).
void NoteTextDrawn(int left, int top, int right, int bottom, std::string_view text);
// Clears the screen's words wholly inside the box from (left, top) to (right, bottom), edges out.
void NoteAreaFilled(int left, int top, int right, int bottom);

// Tells the hosts that the screen changed.
inline void ScreenChanged() {
  ++TheMachine().vga.generation;
}

}  // namespace machine::graphics
