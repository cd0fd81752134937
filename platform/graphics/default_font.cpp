// Placeholder until the font is drawn: every glyph blank.
#include "platform/graphics/fonts.h"

namespace machine {

std::span<const uint8_t, 8> DefaultFontGlyph(uint8_t) {
  static constexpr uint8_t kBlank[8] = {};
  return std::span<const uint8_t, 8>(kBlank);
}

}  // namespace machine
