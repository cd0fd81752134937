// Presenting the VGA screen on the window surface.
#include "platform/host/sdl/sdl_screen.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/host/sdl/sdl_icon.h"

namespace taglines::sdl {
namespace {

constexpr int kWidth = machine::kScreenWidth;
constexpr int kHeight = machine::kScreenHeight;

// The largest whole scale at which the screen fits the usable area of the display.
int LargestFittingScale() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  // Leave room for a title bar and frame.
  const int scale = std::min((usable.w - 16) / kWidth, (usable.h - 64) / kHeight);
  return std::max(scale, 1);
}

}  // namespace

bool SdlScreen::Open(unsigned scale_setting, const std::string& title, const win::IconImage* icon) {
  if (window_ != nullptr) {
    SDL_ShowWindow(window_);
    FitToSurface();
    shown_ = surface_ != nullptr;
    return shown_;
  }
  const int scale = scale_setting ? static_cast<int>(scale_setting) : LargestFittingScale();
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kWidth * scale, kHeight * scale, SDL_WINDOW_SHOWN);
  if (window_ == nullptr) return false;
  if (icon != nullptr) SetWindowIcon(window_, *icon);
  SDL_ShowCursor(SDL_DISABLE);  // the programs draw their own pointer
  FitToSurface();
  if (surface_ == nullptr) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  shown_ = true;
  return true;
}

void SdlScreen::Close() {
  if (window_ != nullptr) SDL_HideWindow(window_);
  shown_ = false;
}

void SdlScreen::FitToSurface() {
  surface_ = SDL_GetWindowSurface(window_);
  if (surface_ == nullptr) return;
  scale_ = std::max(1, std::min(surface_->w / kWidth, surface_->h / kHeight));
  offset_x_ = (surface_->w - kWidth * scale_) / 2;
  offset_y_ = (surface_->h - kHeight * scale_) / 2;
  everything_ = true;
}

void SdlScreen::Invalidate() {
  FitToSurface();
}

void SdlScreen::ToggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  FitToSurface();
}

void SdlScreen::ToScreen(int x, int y, int& screen_x, int& screen_y) const {
  screen_x = std::clamp((x - offset_x_) / scale_, 0, kWidth - 1);
  screen_y = std::clamp((y - offset_y_) / scale_, 0, kHeight - 1);
}

void SdlScreen::ToWindow(int x, int y, int& window_x, int& window_y) const {
  window_x = offset_x_ + x * scale_ + scale_ / 2;
  window_y = offset_y_ + y * scale_ + scale_ / 2;
}

void SdlScreen::Present(const machine::Vga& vga, const machine::Mouse& mouse) {
  if (surface_ == nullptr) return;
  machine::ComposeFrame(vga, mouse, *next_frame_);
  const machine::Frame& frame = *next_frame_;
  std::array<uint32_t, machine::kFrameColours> colours;
  for (size_t i = 0; i < colours.size(); ++i) {
    const machine::Rgb c = frame.colours[i];
    colours[i] = SDL_MapRGB(surface_->format, c.red, c.green, c.blue);
  }
  if (colours != shown_colours_) everything_ = true;

  // The pointer is in the frame, so rows it leaves or enters differ like any other.
  std::vector<bool> dirty(kHeight, everything_);
  for (int y = 0; y < kHeight && !everything_; ++y) {
    const size_t row = static_cast<size_t>(y) * kWidth;
    dirty[static_cast<size_t>(y)] =
        std::memcmp(&frame.indices[row], &shown_frame_->indices[row], kWidth) != 0;
  }
  if (std::find(dirty.begin(), dirty.end(), true) == dirty.end()) return;

  if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
  if (everything_) SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
  const int bytes_per_pixel = surface_->format->BytesPerPixel;
  std::vector<SDL_Rect> updated;
  for (int y = 0; y < kHeight; ++y) {
    if (!dirty[static_cast<size_t>(y)]) continue;
    const uint8_t* source = &frame.indices[static_cast<size_t>(y) * kWidth];
    for (int dy = 0; dy < scale_; ++dy) {
      auto* line = static_cast<uint8_t*>(surface_->pixels) +
                   (offset_y_ + y * scale_ + dy) * surface_->pitch + offset_x_ * bytes_per_pixel;
      for (int x = 0; x < kWidth; ++x) {
        const uint32_t colour = colours[source[x]];
        for (int dx = 0; dx < scale_; ++dx) {
          std::memcpy(line + (x * scale_ + dx) * bytes_per_pixel, &colour,
                      static_cast<size_t>(bytes_per_pixel));
        }
      }
    }
    if (!updated.empty() && updated.back().y + updated.back().h == offset_y_ + y * scale_) {
      updated.back().h += scale_;
    } else {
      updated.push_back({offset_x_, offset_y_ + y * scale_, kWidth * scale_, scale_});
    }
  }
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  if (everything_) {
    SDL_UpdateWindowSurface(window_);
  } else {
    SDL_UpdateWindowSurfaceRects(window_, updated.data(), static_cast<int>(updated.size()));
  }
  std::swap(next_frame_, shown_frame_);
  shown_colours_ = colours;
  everything_ = false;
}

}  // namespace taglines::sdl
