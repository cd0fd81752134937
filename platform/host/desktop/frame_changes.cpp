// The pointer is composed into the frame, so rows it leaves or enters differ like any other.
#include "platform/host/desktop/frame_changes.h"

#include <cstring>
#include <utility>

namespace taglines::desktop {

std::vector<RowBand> FrameChanges::Compose(const machine::Vga& vga, const machine::Mouse& mouse) {
  machine::ComposeFrame(vga, mouse, *next_);
  // Rgb is three bytes with no padding, and has no comparison of its own.
  const bool everything = everything_ || std::memcmp(next_->colours.data(), shown_->colours.data(),
                                                     sizeof next_->colours) != 0;
  std::vector<RowBand> bands;
  constexpr size_t kWidth = machine::kScreenWidth;
  for (int y = 0; y < machine::kScreenHeight; ++y) {
    const size_t row = static_cast<size_t>(y) * kWidth;
    if (!everything && std::memcmp(&next_->indices[row], &shown_->indices[row], kWidth) == 0) {
      continue;
    }
    if (!bands.empty() && bands.back().bottom == y) {
      bands.back().bottom = y + 1;
    } else {
      bands.push_back({y, y + 1});
    }
  }
  return bands;
}

void FrameChanges::Accept() {
  std::swap(next_, shown_);
  everything_ = false;
}

}  // namespace taglines::desktop
