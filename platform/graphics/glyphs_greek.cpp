// PLACEHOLDER: the greek glyphs of the 8×8 font (being drawn).
#include "platform/graphics/drawn_glyph.h"

namespace machine {
namespace {

// clang-format off
constexpr std::array<CharacterGlyph, 0> kGlyphs = {};
// clang-format on

static_assert(SortedByCharacter(kGlyphs));

}  // namespace

std::span<const CharacterGlyph> GreekGlyphs() { return kGlyphs; }

}  // namespace machine
