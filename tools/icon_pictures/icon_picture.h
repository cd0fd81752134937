// An icon image as a picture for the desktop: enlarged by whole pixels, so that each of its
// pixels stays a sharp square, with its transparent pixels clear.
#pragma once

#include <optional>

#include "platform/host/png/png_image.h"
#include "platform/windows/resources.h"

namespace taglines::icons {

// `icon` drawn `size` × `size` pixels large; nullopt unless `size` is a whole multiple of
// the icon's own 32 pixels.
std::optional<png::RgbaImage> IconPicture(const win::IconImage& icon, int size);

}  // namespace taglines::icons
