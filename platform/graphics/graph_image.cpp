// Images: a four-byte header (width and height less one, 16 bits each) followed by one byte a
// pixel, row by row. PutImage draws an image whole or not at all across the right edge and at
// negative positions, and cuts it off at the bottom, as the library always has.
#include <cstring>

#include "platform/graphics/graphics_state.h"

using machine::graphics::Library;

namespace {

constexpr size_t kHeaderBytes = 4;

// Must stay exactly kHeaderBytes long, as the pixels are written and read from that offset. An
// image ten pixels wide stores 9.
struct ImageHeader {
  uint16_t last_column;
  uint16_t last_row;
};

}  // namespace

// The corners may come in either order. A 100×50 area needs 4 + 5000 = 5004 bytes; 256×256 needs
// 65540, more than the result can hold, so it gives 0 and grError.
uint16_t ImageSize(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  const size_t width = static_cast<size_t>(std::abs(x2 - x1)) + 1;
  const size_t height = static_cast<size_t>(std::abs(y2 - y1)) + 1;
  const size_t bytes = kHeaderBytes + width * height;
  if (bytes > 0xFFFF) {
    Library().result = grError;
    return 0;
  }
  return static_cast<uint16_t>(bytes);
}

// Unlike ImageSize, this needs x1 <= x2 and y1 <= y2, since the loops run upwards and the header
// takes the plain differences.
void GetImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, void* bitmap) {
  const machine::graphics::Viewport& v = Library().viewport;
  const ImageHeader header{static_cast<uint16_t>(x2 - x1), static_cast<uint16_t>(y2 - y1)};
  auto* bytes = static_cast<uint8_t*>(bitmap);
  std::memcpy(bytes, &header, sizeof header);
  uint8_t* out = bytes + kHeaderBytes;
  for (int y = v.y1 + y1; y <= v.y1 + y2; ++y) {
    for (int x = v.x1 + x1; x <= v.x1 + x2; ++x) {
      // A pixel off the screen still takes its byte, which keeps every row as wide as the header
      // says.
      const bool on_screen =
          x >= 0 && y >= 0 && x < machine::kScreenWidth && y < machine::kScreenHeight;
      *out++ = on_screen ? machine::graphics::ScreenPixel(x, y) : 0;
    }
  }
}

void PutImage(int16_t x, int16_t y, const void* bitmap, uint16_t mode) {
  if (!machine::graphics::Drawing()) return;
  const machine::graphics::State& state = Library();
  ImageHeader header;
  const auto* bytes = static_cast<const uint8_t*>(bitmap);
  std::memcpy(&header, bytes, sizeof header);
  const machine::graphics::Viewport& v = state.viewport;
  const int right_limit = v.clip ? v.x2 : machine::kScreenWidth - 1;
  const int bottom_limit = v.clip ? v.y2 : machine::kScreenHeight - 1;
  const int left = v.x1 + x;
  const int top = v.y1 + y;
  // `x` and `y` are tested relative to the viewport, but the right edge in screen coordinates.
  if (x < 0 || y < 0 || left + header.last_column > right_limit) return;
  const uint8_t* in = bytes + kHeaderBytes;
  const size_t width = size_t{header.last_column} + 1;
  // Rows past the bottom limit are skipped by ending the loop; the rows before them are drawn in
  // full.
  for (int row = 0; row <= header.last_row && top + row <= bottom_limit; ++row) {
    const uint8_t* source = in + static_cast<size_t>(row) * width;
    for (size_t column = 0; column < width; ++column) {
      uint8_t& pixel = machine::graphics::ScreenPixel(left + static_cast<int>(column), top + row);
      const uint8_t image = source[column];
      switch (mode) {
        // Drawing the same image twice this way restores the screen: 12 ^ 10 is 6, and 6 ^ 10 is
        // 12 again.
        case XORPut:
          pixel ^= image;
          break;
        case OrPut:
          pixel |= image;
          break;
        case AndPut:
          pixel &= image;
          break;
        case NotPut:
          // The mask drops the high bits that ~ sets, so 3 becomes 12 and stays a palette colour.
          pixel = static_cast<uint8_t>(~image & 0x0F);
          break;
        // NormalPut and any unknown mode copy the image as it is.
        default:
          pixel = image;
          break;
      }
    }
  }
  machine::graphics::ScreenChanged();
}
