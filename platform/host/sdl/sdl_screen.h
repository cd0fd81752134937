// The graphics screen in an SDL2 window: the frame of the machine's screen (the VGA's pixels
// as its palette and DAC show them, the mouse driver's pointer over them), integer-scaled
// with whole pixels onto the window surface (no GL renderer, which would cost many times the
// memory), only the rows that changed, at most once a frame, placed as ScreenFit places it.
//
// The window opens at the scale that fits the display it goes on. A Wayland compositor
// chooses that display itself and says which only once the window shows: there the scale is
// chosen again for it then, once.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/host/desktop/frame_changes.h"
#include "platform/host/desktop/screen_fit.h"
#include "platform/machine/machine.h"
#include "platform/mouse/driver_pointer.h"

namespace machine {
struct IconImage;  // platform/machine/icon_image.h
}

namespace taglines::sdl {

// The size of a window that opened at `opened` and has `now`, once the window system has shown
// it on a display of usable area `usable` that the host could not choose: the screen's at the
// largest whole scale that fits there. nullopt when it keeps the size it has: it is that size
// already, or no longer the one it opened at (a tiling compositor or the user sized it).
std::optional<SDL_Point> SizeOnDisplayShownOn(SDL_Point opened, SDL_Point now,
                                              const SDL_Rect& usable);

class SdlScreen {
 public:
  // Opens the window titled `title` (in UTF-8) with `icon` (none when null), shown when
  // `show` is true and else hidden until Show; or opens it again. False (and no window)
  // when it cannot be had.
  bool Open(unsigned scale_setting, const std::string& title, const machine::IconImage* icon,
            bool show);
  // Shows the window opened hidden.
  void Show();
  // Hides the window. It is not destroyed: SDL's wake-up message for its event wait can still
  // be on its way to it, and on X11 a message to a window that is gone is an error that ends
  // the process.
  void Close();
  bool is_open() const { return shown_; }
  SDL_Window* window() const { return window_; }

  // Shows what changed since the last call in the frame of `vga` and `mouse`: the pixels,
  // palette and DAC, and the mouse driver's pointer when it is on.
  void Present(const machine::Vga& vga, const machine::Mouse& mouse);
  // The window's size changed or its content was lost: the next Present draws everything.
  void Invalidate();
  // The window system says where the window is (it moved, or is on another display): the first
  // time, a window whose display the host could not choose and whose scale was not set takes
  // the size SizeOnDisplayShownOn gives. True when it did, and the next Present must draw
  // everything.
  bool FitToDisplayShownOn();
  void ToggleFullScreen();

  // Screen pixel under window position (x, y), kept on the screen.
  void ToScreen(int x, int y, int& screen_x, int& screen_y) const {
    fit_.ToScreen(x, y, screen_x, screen_y);
  }
  // Window position of screen pixel (x, y), kept on the part of the window the picture covers.
  void ToWindow(int x, int y, int& window_x, int& window_y) const {
    fit_.ToWindow(x, y, window_x, window_y);
  }

 private:
  using Colours = std::array<uint32_t, machine::kFrameColours>;

  void FitToSurface();
  // Writes the visible part of the screen line `source` (frame indices) onto the surface line
  // starting at `out`, in surface pixels: screen column `first_x` first, `first_phase` of its
  // scaled pixels already off the surface's left edge.
  void ExpandLine(const uint8_t* source, const Colours& colours, int first_x, int first_phase,
                  uint8_t* out) const;

  SDL_Window* window_ = nullptr;
  bool shown_ = false;
  SDL_Surface* surface_ = nullptr;
  desktop::ScreenFit fit_;
  desktop::FrameChanges changes_;
  // The size the window opened at, while its scale is still to be chosen for the display the
  // window system shows it on (FitToDisplayShownOn).
  std::optional<SDL_Point> opened_unplaced_;
  // Where the window was before it went full screen, to put it back on a display without a
  // window manager.
  std::optional<SDL_Rect> windowed_;
};

}  // namespace taglines::sdl
