// Colours, fill and line styles, and the shapes: pixels, lines, rectangles, bars and circles.
// Coordinates are relative to the viewport; what falls outside it is clipped.
#include <algorithm>
#include <cstdlib>

#include "platform/graphics/graphics_state.h"

namespace machine::graphics {

// Bresenham's line, with `dy` held negative so that one error term serves every direction. From
// (0,0) to (3,1) the error starts at 3 - 1 = 2 and the points are (0,0), (1,0), (2,1), (3,1).
void DrawThinLine(int x1, int y1, int x2, int y2, uint8_t colour, uint16_t pattern) {
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int step_x = x1 < x2 ? 1 : -1;
  const int step_y = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  // The pattern starts afresh at its top bit on each call, so parallel lines of the same slope
  // have their dashes side by side.
  unsigned bit = 15;
  for (;;) {
    if ((unsigned{pattern} >> bit) & 1u) Plot(x1, y1, colour);
    // Adding 15 modulo 16 steps the bit down by one and wraps from 0 to 15.
    bit = (bit + 15) % 16;
    // Tested after plotting, so the end point is included and a line of zero length still gives
    // one dot.
    if (x1 == x2 && y1 == y2) return;
    // Both tests below use this one value; the first changes `error`, and a diagonal step needs
    // both to pass in the same round.
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x1 += step_x;
    }
    if (twice <= dx) {
      error += dx;
      y1 += step_y;
    }
  }
}

}  // namespace machine::graphics

using machine::graphics::Drawing;
using machine::graphics::Library;
using machine::graphics::Plot;

namespace {

// Indexed by line style, so the order must follow SolidLn to DashedLn. Read from the top bit,
// 0xCCCC is two pixels on and two off, 0xF8F8 five on and three off, 0xF0F0 four and four.
constexpr uint16_t kLinePatterns[] = {0xFFFF, 0xCCCC, 0xF8F8, 0xF0F0};

// Sets the screen box from (left, top) to (right, bottom), edges in, to `colour`, but for
// what Plot would clip away: a row at a time, as a bar the size of the screen is a third of a
// million pixels.
void FillScreenRows(int left, int top, int right, int bottom, uint8_t colour) {
  const machine::graphics::Viewport& view = Library().viewport;
  constexpr int kLastX = machine::kScreenWidth - 1, kLastY = machine::kScreenHeight - 1;
  // With clipping on, the box is cut to the part of the viewport that lies on the screen; with it
  // off, to the screen alone.
  left = std::max(left, view.clip ? std::max(view.x1, 0) : 0);
  top = std::max(top, view.clip ? std::max(view.y1, 0) : 0);
  right = std::min(right, view.clip ? std::min(view.x2, kLastX) : kLastX);
  bottom = std::min(bottom, view.clip ? std::min(view.y2, kLastY) : kLastY);
  // Without this, `left` could lie beyond the last column when ScreenPixel is asked for it. An
  // empty height needs no test, as the loop then does not run.
  if (left > right) return;
  const auto index = static_cast<uint8_t>(colour & 0x0F);
  for (int y = top; y <= bottom; ++y) {
    std::fill_n(&machine::graphics::ScreenPixel(left, y), right - left + 1, index);
  }
}

// A line in the current colour, style and thickness; thick lines are three parallel lines
// beside the thin one, across its major direction.
void StyledLine(int x1, int y1, int x2, int y2) {
  const machine::graphics::State& state = Library();
  machine::graphics::DrawThinLine(x1, y1, x2, y2, state.colour, state.line_pattern);
  if (state.thickness != ThickWidth) return;
  // A 45° line counts as horizontal. A thick line from (0,0) to (10,4) gets neighbours one pixel
  // above and one below, three lines in all.
  const bool mostly_horizontal = std::abs(x2 - x1) >= std::abs(y2 - y1);
  const int across_x = mostly_horizontal ? 0 : 1;
  const int across_y = mostly_horizontal ? 1 : 0;
  machine::graphics::DrawThinLine(x1 - across_x, y1 - across_y, x2 - across_x, y2 - across_y,
                                  state.colour, state.line_pattern);
  machine::graphics::DrawThinLine(x1 + across_x, y1 + across_y, x2 + across_x, y2 + across_y,
                                  state.colour, state.line_pattern);
}

}  // namespace

void SetColor(uint16_t colour) {
  Library().colour = static_cast<uint8_t>(colour & 0x0F);
}

uint16_t GetColor() {
  return Library().colour;
}

void SetFillStyle(uint16_t pattern, uint16_t colour) {
  // A refused pattern leaves both the old pattern and the old colour in force.
  if (pattern != EmptyFill && pattern != SolidFill) {
    Library().result = grError;
    return;
  }
  Library().fill_pattern = pattern;
  Library().fill_colour = static_cast<uint8_t>(colour & 0x0F);
}

void SetLineStyle(uint16_t style, uint16_t pattern, uint16_t thickness) {
  machine::graphics::State& state = Library();
  if (style > UserBitLn || (thickness != NormWidth && thickness != ThickWidth)) {
    state.result = grError;
    return;
  }
  state.line_style = style;
  // The check above keeps `style` within 0..4, and 4 is UserBitLn, so the table is read only at
  // 0..3. The caller's `pattern` is ignored for the built-in styles.
  state.line_pattern = style == UserBitLn ? pattern : kLinePatterns[style];
  state.thickness = thickness;
}

void Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  if (!Drawing()) return;
  const machine::graphics::State& state = Library();
  // An empty fill still paints: it sets the box to colour 0 instead of leaving it alone.
  const uint8_t colour = state.fill_pattern == EmptyFill ? 0 : state.fill_colour;
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  const machine::graphics::Viewport& view = state.viewport;
  // FillScreenRows takes screen coordinates, so the viewport's origin is added here.
  FillScreenRows(view.x1 + left, view.y1 + top, view.x1 + right, view.y1 + bottom, colour);
  // The right and bottom edges passed here are exclusive, hence the + 1: a bar over 0..9 is noted
  // as 0 to 10.
  machine::graphics::NoteAreaFilled(view.x1 + left, view.y1 + top, view.x1 + right + 1,
                                    view.y1 + bottom + 1);
  machine::graphics::ScreenChanged();
}

void Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  if (!Drawing()) return;
  StyledLine(x1, y1, x2, y2);
  machine::graphics::ScreenChanged();
}

// The sides are drawn round from corner to corner, so the corners may come in either order, and a
// dashed pattern restarts at each one.
void Rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  if (!Drawing()) return;
  StyledLine(x1, y1, x2, y1);
  StyledLine(x2, y1, x2, y2);
  StyledLine(x2, y2, x1, y2);
  StyledLine(x1, y2, x1, y1);
  machine::graphics::ScreenChanged();
}

void PutPixel(int16_t x, int16_t y, uint16_t colour) {
  if (!Drawing()) return;
  Plot(x, y, static_cast<uint8_t>(colour & 0x0F));
  machine::graphics::ScreenChanged();
}

// Only the screen's edges limit reading, not the viewport's clipping. The 0 returned for a point
// off the screen cannot be told from a pixel of colour 0.
uint16_t GetPixel(int16_t x, int16_t y) {
  const machine::graphics::Viewport& v = Library().viewport;
  const int sx = v.x1 + x;
  const int sy = v.y1 + y;
  if (sx < 0 || sy < 0 || sx >= machine::kScreenWidth || sy >= machine::kScreenHeight) return 0;
  return machine::graphics::ScreenPixel(sx, sy);
}

// Uses the drawing colour only; line style and thickness have no effect.
void Circle(int16_t x, int16_t y, uint16_t radius) {
  if (!Drawing()) return;
  const uint8_t colour = Library().colour;
  // Midpoint circle: one octant computed, eight drawn.
  int dx = 0;
  // Signed, because radius 0 takes it to -1, which ends the loop after the centre has been
  // plotted.
  int dy = radius;
  // For radius 3 the decision runs -2, 1, 2 and the octant's points are (0,3), (1,3), (2,2).
  int decision = 1 - dy;
  while (dx <= dy) {
    const int points[8][2] = {{dx, dy}, {-dx, dy}, {dx, -dy}, {-dx, -dy},
                              {dy, dx}, {-dy, dx}, {dy, -dx}, {-dy, -dx}};
    for (const auto& p : points) Plot(x + p[0], y + p[1], colour);
    ++dx;
    // Below zero the midpoint lies inside the circle, so the row is kept; otherwise `dy` moves one
    // step inwards.
    if (decision < 0) {
      decision += 2 * dx + 1;
    } else {
      --dy;
      decision += 2 * (dx - dy) + 1;
    }
  }
  machine::graphics::ScreenChanged();
}
