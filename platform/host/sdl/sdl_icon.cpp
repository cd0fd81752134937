// An icon image as a 32-bit SDL surface with alpha, handed to SDL for the window.
#include "platform/host/sdl/sdl_icon.h"

#include <cstddef>
#include <cstdint>

#include "platform/machine/icon_image.h"

namespace taglines::sdl {

void SetWindowIcon(SDL_Window* window, const machine::IconImage& icon) {
  constexpr int kSize = machine::IconImage::kSize;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;  // the window keeps going without one
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  for (int y = 0; y < kSize; ++y) {
    auto* row =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < kSize; ++x) {
      const auto i = static_cast<size_t>(y * kSize + x);
      row[x] = icon.transparent[i] ? 0u : 0xFF000000u | icon.palette[icon.pixels[i] & 0x0Fu];
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace taglines::sdl
