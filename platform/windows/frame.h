// The frames of windows: how thick a style's frame is, and the colours the subset draws
// frames and faces in.
#pragma once

#include <cstdint>

namespace win {

// Pixels of frame on each side of a window with `style`.
int16_t FrameThickness(uint32_t style);

inline constexpr uint32_t kBlack = 0x000000;
inline constexpr uint32_t kDarkGray = 0x808080;
inline constexpr uint32_t kLightGray = 0xC0C0C0;
inline constexpr uint32_t kWhite = 0xFFFFFF;

}  // namespace win
