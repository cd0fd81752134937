// Reading an icon file: the directory of images, and from it the 32×32 image in 16 colours,
// the only kind the program's display uses.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>

#include "platform/windows/resources.h"

namespace taglines::rc {

// What is wrong with an icon file, phrased to follow the file's name ("has no ...").
class IconFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The 32×32 4-bit image of the icon file `bytes`; throws IconFileError if it has none or the
// file is malformed.
win::IconImage DecodeIcon(std::span<const uint8_t> bytes);

// DecodeIcon on the contents of the file `path`; throws IconFileError also when it cannot
// be read.
win::IconImage ReadIconFile(const std::filesystem::path& path);

}  // namespace taglines::rc
