// The composed frame, the one the live hosts show, enlarged by whole pixels.
#include "platform/host/sim/screen_image.h"

#include <memory>

#include "platform/mouse/driver_pointer.h"

namespace taglines::sim {

// Composes the machine's screen and pointer into one frame, then repeats its pixels into a packed
// RGB image; the snapshot overload feeds its saved screen and mouse through the same path.
png::RgbImage ScreenImage(const machine::Vga& vga, const machine::Mouse& mouse, int scale) {
  const auto frame = std::make_unique<machine::Frame>();
  machine::ComposeFrame(vga, mouse, *frame);
  png::RgbImage image;
  image.width = machine::kScreenWidth * scale;
  image.height = machine::kScreenHeight * scale;
  image.rgb.resize(static_cast<size_t>(image.width * image.height * 3));
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Whole-number division repeats the pixels: at scale 2, columns 6 and 7 both read frame
      // column 3.
      const machine::Rgb colour = frame->At(x / scale, y / scale);
      uint8_t* out = &image.rgb[static_cast<size_t>((y * image.width + x) * 3)];
      out[0] = colour.red;
      out[1] = colour.green;
      out[2] = colour.blue;
    }
  }
  return image;
}

png::RgbImage ScreenImage(const VgaPicture& snapshot, int scale) {
  return ScreenImage(snapshot.vga, snapshot.mouse, scale);
}

}  // namespace taglines::sim
