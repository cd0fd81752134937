// The driver's arrow and how a frame is composed under it.
#include "platform/mouse/driver_pointer.h"

namespace machine {
namespace {

// The arrow, its tip at the top left: 1 is white, 2 the black rim, '.' lets the screen show.
constexpr const char* kArrow[] = {
    "2.........", "22........", "212.......", "2112......", "21112.....", "211112....",
    "2111112...", "21111112..", "211111112.", "2111112222", "2112112...", "212.2112..",
    "22..2112..", "2....2112.", ".....2112.", "......22..",
};
constexpr int kArrowWidth = 10;
constexpr int kArrowHeight = 16;

}  // namespace

void ComposeFrame(const Vga& vga, const Mouse& mouse, Frame& frame) {
  for (size_t i = 0; i < vga.palette.size(); ++i) {
    const DacColour colour = vga.dac[vga.palette[i]];
    frame.colours[i] = {Scale6To8(colour.red), Scale6To8(colour.green), Scale6To8(colour.blue)};
  }
  frame.colours[kPointerWhite] = {255, 255, 255};
  frame.colours[kPointerBlack] = {0, 0, 0};
  // Only the low four bits of a pixel reach the palette, as on the VGA.
  for (size_t i = 0; i < vga.pixels.size(); ++i) {
    frame.indices[i] = static_cast<uint8_t>(vga.pixels[i] & 0x0Fu);
  }
  if (mouse.cursor_level < 0) return;
  for (int row = 0; row < kArrowHeight; ++row) {
    const int y = mouse.y + row;
    if (y < 0 || y >= kScreenHeight) continue;
    for (int column = 0; column < kArrowWidth; ++column) {
      const int x = mouse.x + column;
      const char mark = kArrow[row][column];
      if (x < 0 || x >= kScreenWidth || mark == '.') continue;
      frame.indices[static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(x)] =
          mark == '1' ? kPointerWhite : kPointerBlack;
    }
  }
}

}  // namespace machine
