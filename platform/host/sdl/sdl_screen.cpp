// Presenting the VGA screen on the window surface.
#include "platform/host/sdl/sdl_screen.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "platform/host/sdl/sdl_icon.h"
#include "platform/host/sdl/sdl_video.h"
#include "platform/host/sdl/x_monitors.h"

namespace taglines::sdl {
namespace {

constexpr int kWidth = machine::kScreenWidth;
constexpr int kHeight = machine::kScreenHeight;

// Hides the desktop's pointer over the windows, for the programs draw their own: a cursor of
// one clear pixel. SDL_ShowCursor would make an empty bitmap cursor, which libX11 hands to
// libXcursor to look for a themed likeness of, reading the cursor themes' folders from disk
// before the first picture.
void HideDesktopPointer() {
  static SDL_Cursor* clear = nullptr;
  if (clear == nullptr) {
    if (SDL_Surface* pixel =
            SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888)) {
      SDL_FillRect(pixel, nullptr, 0);
      clear = SDL_CreateColorCursor(pixel, 0, 0);
      SDL_FreeSurface(pixel);
    }
  }
  if (clear != nullptr) {
    SDL_SetCursor(clear);
  } else {
    SDL_ShowCursor(SDL_DISABLE);
  }
}

// The largest whole scale at which the screen fits `usable`, an area of the display.
int LargestFittingScale(const SDL_Rect& usable) {
  return desktop::LargestFittingScale({usable.x, usable.y, usable.w, usable.h});
}

}  // namespace

std::optional<SDL_Point> SizeOnDisplayShownOn(SDL_Point opened, SDL_Point now,
                                              const SDL_Rect& usable) {
  if (now.x != opened.x || now.y != opened.y) return std::nullopt;
  const int scale = LargestFittingScale(usable);
  const SDL_Point fits{kWidth * scale, kHeight * scale};
  if (fits.x == now.x && fits.y == now.y) return std::nullopt;
  return fits;
}

bool SdlScreen::Open(unsigned scale_setting, const std::string& title,
                     const machine::IconImage* icon, bool show) {
  if (window_ != nullptr) {
    if (show) SDL_ShowWindow(window_);
    FitToSurface();
    shown_ = surface_ != nullptr;
    return shown_;
  }
  // Where it goes on `area`: centred, at the scale set or else the largest that fits.
  const auto place_on = [scale_setting](const SDL_Rect& area) {
    const int scale = scale_setting ? static_cast<int>(scale_setting) : LargestFittingScale(area);
    return SDL_Rect{area.x + (area.w - kWidth * scale) / 2, area.y + (area.h - kHeight * scale) / 2,
                    kWidth * scale, kHeight * scale};
  };
  // Made hidden where it goes on the first display, which is the one monitor of most
  // desktops, then moved to the monitor that holds the pointer (the first display's usable
  // area where there are no RandR monitors) only if that is another place: SDL waits on the
  // X server for each move and each resize, several round trips before the first picture.
  // On Wayland the window's size is in points, of which the display's bounds are; with a
  // high density allowed, SDL stretches the surface by whole pixels onto a buffer of the
  // output's scale, crisp where a compositor would smooth it.
  SDL_Rect first{0, 0, kWidth, kHeight};
  SDL_GetDisplayBounds(0, &first);
  const SDL_Rect guessed = place_on(first);
  window_ = SDL_CreateWindow(title.c_str(), guessed.x, guessed.y, guessed.w, guessed.h,
                             SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) return false;
  SDL_Rect area = first;
  if (const std::optional<SDL_Rect> monitor = MonitorOfPointer(window_)) {
    area = *monitor;
  } else {
    SDL_GetDisplayUsableBounds(0, &area);
  }
  const SDL_Rect place = place_on(area);
  if (place.w != guessed.w || place.h != guessed.h) {
    SDL_SetWindowSize(window_, place.w, place.h);
  }
  if (place.x != guessed.x || place.y != guessed.y) {
    SDL_SetWindowPosition(window_, place.x, place.y);
  }
  // A Wayland client cannot know the output it will be shown on, nor place itself: the
  // window opens as for the first display, and its scale is chosen again once it shows. On X
  // the host places it, at no more round trips than that.
  if (scale_setting == 0 && VideoDriverIs("wayland")) {
    opened_unplaced_ = SDL_Point{place.w, place.h};
  }
  if (show) SDL_ShowWindow(window_);
  if (icon != nullptr) SetWindowIcon(window_, *icon);
  HideDesktopPointer();
  FitToSurface();
  if (surface_ == nullptr) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  shown_ = true;
  return true;
}

void SdlScreen::Show() {
  if (window_ != nullptr) SDL_ShowWindow(window_);
}

void SdlScreen::Close() {
  if (window_ != nullptr) SDL_HideWindow(window_);
  shown_ = false;
}

void SdlScreen::FitToSurface() {
  surface_ = WindowSurface(window_);
  if (surface_ == nullptr) return;
  fit_.Fit(surface_->w, surface_->h);
  changes_.Invalidate();
}

void SdlScreen::Invalidate() {
  FitToSurface();
}

bool SdlScreen::FitToDisplayShownOn() {
  if (!opened_unplaced_) return false;
  const SDL_Point opened = *opened_unplaced_;
  opened_unplaced_.reset();
  // SDL's Wayland driver moves the window to the corner of the output its surface entered.
  const int display = SDL_GetWindowDisplayIndex(window_);
  SDL_Rect usable{};
  if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return false;
  SDL_Point now{};
  SDL_GetWindowSize(window_, &now.x, &now.y);
  const std::optional<SDL_Point> size = SizeOnDisplayShownOn(opened, now, usable);
  if (!size) return false;
  // A compositor keeps the corner of a window that resizes itself where it was, which leaves
  // a window it centred at the first size off centre, even off its output; shown anew, it is
  // placed afresh at its new size.
  SDL_HideWindow(window_);
  SDL_SetWindowSize(window_, size->x, size->y);
  SDL_ShowWindow(window_);
  FitToSurface();
  return true;
}

void SdlScreen::ToggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  // SDL 2.26 leaves full screen to the window manager, which fills the monitor the window is
  // on; with none, SDL does nothing at all, and the window is put on its monitor here.
  std::optional<SDL_Rect> monitor;
  if (!full) {
    SDL_Rect windowed{};
    SDL_GetWindowPosition(window_, &windowed.x, &windowed.y);
    SDL_GetWindowSize(window_, &windowed.w, &windowed.h);
    windowed_ = windowed;
    monitor = MonitorOfWindow(window_);
  }
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (!full && monitor) {
    PlaceUnmanagedWindow(window_, *monitor);
  } else if (full && windowed_) {
    PlaceUnmanagedWindow(window_, *windowed_);
  }
  FitToSurface();
}

void SdlScreen::ExpandLine(const uint8_t* source, const Colours& colours, int first_x,
                           int first_phase, uint8_t* out) const {
  const int width = fit_.visible_right() - fit_.visible_left();
  if (surface_->format->BytesPerPixel == 4) {
    // The usual surface: whole pixels, each screen pixel a run of `scale` of them, so the
    // compiler fills each run with wide stores (pixel by pixel, scale 2 cost 6 ms a screen).
    auto* pixel = reinterpret_cast<uint32_t*>(out);
    int x = first_x;
    const int scale = fit_.scale();
    int run = std::min(scale - first_phase, width);
    for (int left = width; left > 0; left -= run, run = std::min(scale, left)) {
      pixel = std::fill_n(pixel, run, colours[source[x++]]);
    }
    return;
  }
  const auto bytes_per_pixel = static_cast<size_t>(surface_->format->BytesPerPixel);
  int x = first_x, phase = first_phase;
  for (int column = 0; column < width; ++column) {
    std::memcpy(out, &colours[source[x]], bytes_per_pixel);
    out += bytes_per_pixel;
    if (++phase == fit_.scale()) {
      phase = 0;
      ++x;
    }
  }
}

void SdlScreen::Present(const machine::Vga& vga, const machine::Mouse& mouse) {
  if (surface_ == nullptr) return;
  const std::vector<desktop::RowBand> bands = changes_.Compose(vga, mouse);
  if (bands.empty()) return;
  const machine::Frame& frame = changes_.next();
  Colours colours;
  for (size_t i = 0; i < colours.size(); ++i) {
    const machine::Rgb c = frame.colours[i];
    colours[i] = SDL_MapRGB(surface_->format, c.red, c.green, c.blue);
  }
  const bool everything = bands.size() == 1 && bands[0].top == 0 && bands[0].bottom == kHeight;

  if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
  // Only a surface the picture does not cover has a border to blacken: filling all of it first
  // would write every pixel twice (and, on a new surface, fault in its pages twice as slowly).
  if (everything && fit_.has_border()) {
    SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
  }
  const int scale = fit_.scale();
  const int left = fit_.visible_left();
  const int bytes_per_pixel = surface_->format->BytesPerPixel;
  const size_t line_bytes = static_cast<size_t>((fit_.visible_right() - left) * bytes_per_pixel);
  // The first visible screen column and how far into its scaled pixel the left edge falls.
  const int first_x = (left - fit_.offset_x()) / scale;
  const int first_phase = (left - fit_.offset_x()) % scale;
  auto* pixels = static_cast<uint8_t*>(surface_->pixels);
  std::vector<SDL_Rect> updated;
  for (const desktop::RowBand& band : bands) {
    const int top = std::max(fit_.visible_top(), fit_.offset_y() + band.top * scale);
    const int bottom = std::min(fit_.visible_bottom(), fit_.offset_y() + band.bottom * scale);
    if (top >= bottom || line_bytes == 0) continue;  // clipped off the surface
    for (int y = band.top; y < band.bottom; ++y) {
      const int row_top = std::max(top, fit_.offset_y() + y * scale);
      const int row_bottom = std::min(bottom, fit_.offset_y() + (y + 1) * scale);
      if (row_top >= row_bottom) continue;
      const uint8_t* source = &frame.indices[static_cast<size_t>(y) * kWidth];
      uint8_t* first_line = pixels + row_top * surface_->pitch + left * bytes_per_pixel;
      ExpandLine(source, colours, first_x, first_phase, first_line);
      for (int line = row_top + 1; line < row_bottom; ++line) {
        std::memcpy(pixels + line * surface_->pitch + left * bytes_per_pixel, first_line,
                    line_bytes);
      }
    }
    updated.push_back({left, top, fit_.visible_right() - left, bottom - top});
  }
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  // A surface that went stale (the window was resized, its event not yet handled) takes no
  // update: draw everything again on the next call, once the event has refitted the surface.
  const int result = everything ? SDL_UpdateWindowSurface(window_)
                                : SDL_UpdateWindowSurfaceRects(window_, updated.data(),
                                                               static_cast<int>(updated.size()));
  changes_.Accept();
  if (result != 0) changes_.Invalidate();
}

}  // namespace taglines::sdl
