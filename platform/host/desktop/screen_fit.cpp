// The scale and place of the screen in a window, shared by the SDL and the Win32 hosts.
#include "platform/host/desktop/screen_fit.h"

#include <algorithm>

#include "platform/machine/machine.h"

namespace taglines::desktop {
namespace {

constexpr int kWidth = machine::kScreenWidth;
constexpr int kHeight = machine::kScreenHeight;
// Room for a title bar and frame around the picture.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 64;

}  // namespace

int LargestFittingScale(const Area& usable) {
  const int scale =
      std::min((usable.width - kFrameWidth) / kWidth, (usable.height - kFrameHeight) / kHeight);
  return std::max(scale, 1);
}

void ScreenFit::Fit(int width, int height) {
  scale_ = std::max(1, std::min(width / kWidth, height / kHeight));
  // Below 640×480 the offset goes negative and the picture is clipped evenly on both sides,
  // so its centre stays in the window's centre.
  offset_x_ = (width - kWidth * scale_) / 2;
  offset_y_ = (height - kHeight * scale_) / 2;
  visible_left_ = std::max(0, offset_x_);
  visible_right_ = std::min(width, offset_x_ + kWidth * scale_);
  visible_top_ = std::max(0, offset_y_);
  visible_bottom_ = std::min(height, offset_y_ + kHeight * scale_);
  has_border_ =
      visible_left_ > 0 || visible_top_ > 0 || visible_right_ < width || visible_bottom_ < height;
}

void ScreenFit::ToScreen(int x, int y, int& screen_x, int& screen_y) const {
  screen_x = std::clamp((x - offset_x_) / scale_, 0, kWidth - 1);
  screen_y = std::clamp((y - offset_y_) / scale_, 0, kHeight - 1);
}

void ScreenFit::ToWindow(int x, int y, int& window_x, int& window_y) const {
  window_x = offset_x_ + x * scale_ + scale_ / 2;
  window_y = offset_y_ + y * scale_ + scale_ / 2;
  // A pixel clipped off a small window maps to the nearest edge that shows: a pointer warped
  // there stays in the window (and keeps its focus) rather than leaving it.
  if (visible_left_ < visible_right_ && visible_top_ < visible_bottom_) {
    window_x = std::clamp(window_x, visible_left_, visible_right_ - 1);
    window_y = std::clamp(window_y, visible_top_, visible_bottom_ - 1);
  }
}

}  // namespace taglines::desktop
