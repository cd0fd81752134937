// Text: the 8×8 bitmap font, scaled by whole pixels, and the stroked small font, scaled from
// its own size 4. Characters are drawn in the drawing colour and clipped pixel by pixel.
#include <cmath>

#include "platform/graphics/fonts.h"
#include "platform/graphics/graphics_state.h"

using machine::graphics::Library;

namespace {

constexpr int kBitmapCell = 8;
// At this text size the font's own coordinates map to pixels one to one.
constexpr int kStrokeNativeSize = 4;
constexpr int kStrokeCapitalHeight = 7;

bool IsStroked(const TextSettingsType& text) {
  return text.Font == SmallFont;
}

// Size 0 counts as 1, so bitmap text never shrinks to nothing.
int BitmapScale(const TextSettingsType& text) {
  return text.CharSize == 0 ? 1 : text.CharSize;
}

// A stroked font coordinate at the text size, rounded to the nearest pixel.
int StrokeScaled(int value, const TextSettingsType& text) {
  // Halves round away from zero. At size 5 the capital height 7 becomes 8.75 and so 9 pixels.
  return static_cast<int>(
      std::lround(value * static_cast<double>(text.CharSize) / kStrokeNativeSize));
}

// Stroked advances are rounded for each character, not over the whole string. TextWidth and
// OutTextXY both add up these values, so measured and drawn widths agree.
int Advance(uint8_t code, const TextSettingsType& text) {
  if (IsStroked(text)) return StrokeScaled(machine::SmallFontGlyph(code).advance, text);
  return kBitmapCell * BitmapScale(text);
}

int Height(const TextSettingsType& text) {
  return IsStroked(text) ? StrokeScaled(kStrokeCapitalHeight, text)
                         : kBitmapCell * BitmapScale(text);
}

void DrawBitmapCharacter(int x, int y, uint8_t code, int scale, uint8_t colour) {
  const std::span<const uint8_t, 8> rows = machine::DefaultFontGlyph(code);
  for (int row = 0; row < kBitmapCell; ++row) {
    for (int column = 0; column < kBitmapCell; ++column) {
      // The top bit of a row is its leftmost pixel. Clear bits draw nothing, so the background
      // shows through.
      if (!(rows[static_cast<size_t>(row)] & (0x80u >> column))) continue;
      // Each set pixel becomes a square block: at scale 2, column 3 of row 1 covers x + 6..7 and y
      // + 2..3.
      for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) {
          machine::graphics::Plot(x + column * scale + dx, y + row * scale + dy, colour);
        }
      }
    }
  }
}

void DrawStrokedCharacter(int x, int y, uint8_t code, const TextSettingsType& text,
                          uint8_t colour) {
  int pen_x = x, pen_y = y;
  for (const machine::StrokePoint& point : machine::SmallFontGlyph(code).points) {
    // Points are scaled from the character's origin and not from the previous point, so rounding
    // errors do not add up along a stroke.
    const int to_x = x + StrokeScaled(point.x, text);
    const int to_y = y + StrokeScaled(point.y, text);
    // The solid pattern is passed outright, which keeps text free of the current line style and
    // thickness. A point with the pen up only moves the start of the next stroke.
    if (point.pen_down) machine::graphics::DrawThinLine(pen_x, pen_y, to_x, to_y, colour, 0xFFFF);
    pen_x = to_x;
    pen_y = to_y;
  }
}

}  // namespace

void SetTextStyle(uint16_t font, uint16_t direction, uint16_t char_size) {
  machine::graphics::State& state = Library();
  // All the arguments are checked before anything is stored, so a refused call keeps the old
  // style. Justification is not touched by either outcome.
  if (direction != HorizDir || (font != DefaultFont && font != SmallFont) || char_size > 10) {
    state.result = grError;
    return;
  }
  if (font == SmallFont && !state.small_font_registered) {  // nothing is loaded from files
    state.result = grFontNotFound;
    return;
  }
  state.text.Font = font;
  state.text.Direction = direction;
  state.text.CharSize = char_size;
}

void GetTextSettings(TextSettingsType& settings) {
  settings = Library().text;
}

void SetTextJustify(uint16_t horizontal, uint16_t vertical) {
  if (horizontal > RightText || vertical > TopText) {
    Library().result = grError;
    return;
  }
  Library().text.Horiz = horizontal;
  Library().text.Vert = vertical;
}

uint16_t TextWidth(std::string_view text) {
  const TextSettingsType& settings = Library().text;
  int width = 0;
  // The cast keeps codes 128..255 from turning negative where char is signed. Two bitmap
  // characters at size 2 measure 2 × 8 × 2 = 32 pixels.
  for (char c : text) width += Advance(static_cast<uint8_t>(c), settings);
  return static_cast<uint16_t>(width);
}

uint16_t TextHeight(std::string_view) {
  return static_cast<uint16_t>(Height(Library().text));
}

void OutTextXY(int16_t x, int16_t y, std::string_view text) {
  if (!machine::graphics::Drawing()) return;
  const machine::graphics::State& state = Library();
  const TextSettingsType& settings = state.text;
  int left = x;
  // Halving drops the remainder: a text 25 pixels wide moves 12 to the left. LeftText needs no
  // shift, and neither does TopText below.
  if (settings.Horiz == CenterText) left -= TextWidth(text) / 2;
  if (settings.Horiz == RightText) left -= TextWidth(text);
  int top = y;
  if (settings.Vert == CenterText) top -= Height(settings) / 2;
  if (settings.Vert == BottomText) top -= Height(settings);
  const machine::graphics::Viewport& view = state.viewport;
  // Noted in screen coordinates with exclusive right and bottom edges, and before the loop, which
  // moves `left` along the text.
  machine::graphics::NoteTextDrawn(view.x1 + left, view.y1 + top, view.x1 + left + TextWidth(text),
                                   view.y1 + top + Height(settings), text);
  for (char c : text) {
    const auto code = static_cast<uint8_t>(c);
    if (IsStroked(settings)) {
      DrawStrokedCharacter(left, top, code, settings, state.colour);
    } else {
      DrawBitmapCharacter(left, top, code, BitmapScale(settings), state.colour);
    }
    left += Advance(code, settings);
  }
  machine::graphics::ScreenChanged();
}
