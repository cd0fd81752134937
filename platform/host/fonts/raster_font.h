// The dialog font as the Windows subset draws with it, made from whatever outline font the
// desktop's font configuration matches for a family name: each character of the subset's text
// rendered, in black and white, into a raster glyph of its own the first time it is needed.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/windows/display.h"

namespace taglines::fonts {

// The font that fontconfig matches for `family`, rendered at `points` at 96 dots an inch
// without antialiasing; nullopt when no font file can be found or opened. The font keeps the
// file's bytes and SDL2_ttf started until its last copy is gone.
std::optional<win::RasterFont> LoadRasterFont(std::string_view family, int16_t points);

}  // namespace taglines::fonts
