// What a host does for the Windows subset, and what it tells the subset. The subset draws
// every top-level window into a picture of its own; a host shows those pictures at their
// screen places (an SDL window each, or one offscreen desktop picture), supplies the dialog
// font and the display's size, moves the real pointer and shows message boxes. Mouse and keys
// reach the subset through the machine's own input (machine::MoveMouse, SetMouseButtons,
// PressKey); a window's close request comes through RequestClose.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windows/resources.h"
#include "platform/windows/windows.h"

namespace win {

// Pixels as 0xRRGGBB, rows from the top.
struct Picture {
  int16_t width = 0, height = 0;
  std::vector<uint32_t> pixels;

  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// A font as the dialog manager draws with it: one glyph per character code of its text.
// Either every glyph is set in `glyphs` by whoever made the font (the built-in font, a test's),
// or a host's `renderer` draws each one the first time the subset asks for it, since a dialog
// shows only a few of the 256. The subset reads glyphs through At alone.
struct RasterFont {
  struct Glyph {
    uint8_t advance = 0;            // pixels from this glyph's left edge to the next one's
    std::vector<uint8_t> coverage;  // advance × height, 1 where the glyph is inked
  };
  // A host's drawing of glyphs on demand, so that the subset needs no font library.
  class Renderer {
   public:
    virtual ~Renderer() = default;
    // The glyph of character code `code`, as tall as the font; the same every time.
    virtual Glyph Render(uint8_t code) = 0;
  };

  int16_t height = 0;                  // pixels from the top of one line to the top of the next
  std::array<Glyph, 256> glyphs;       // every glyph of a font made whole; unused with a renderer
  std::shared_ptr<Renderer> renderer;  // copies of a font share it, each keeping its own glyphs

  // The glyph of `code`: from `glyphs`, or rendered the first time and kept.
  const Glyph& At(uint8_t code) const {
    if (!renderer) return glyphs[code];
    std::optional<Glyph>& kept = rendered_[code];
    if (!kept) kept = renderer->Render(code);
    return *kept;
  }

 private:
  mutable std::array<std::optional<Glyph>, 256> rendered_;
};

// A top-level window as a host shows it.
struct TopLevelView {
  uintptr_t id = 0;  // stays the same for the window's life
  std::string title;
  RECT frame{};  // screen pixels, frame included
  bool visible = false;
  bool topmost = false;
  const Picture* picture = nullptr;  // frame.right - frame.left by frame.bottom - frame.top
  const IconImage* icon = nullptr;   // the program's first icon, if it has one
};

struct DesktopSize {
  int16_t width = 640, height = 480;
};

class Display {
 public:
  virtual ~Display() = default;
  // The display's size in pixels; the desktop window covers it.
  virtual DesktopSize Size() = 0;
  // The font that best matches `face` at `points` (at 96 dots an inch).
  virtual RasterFont MatchFont(std::string_view face, int16_t points) = 0;
  // Something about the window changed (created, moved, shown, hidden, restacked, redrawn).
  virtual void TopLevelChanged(const TopLevelView& view) = 0;
  // The window is gone.
  virtual void TopLevelDestroyed(uintptr_t id) = 0;
  // Moves the real pointer to the screen point (x, y).
  virtual void MovePointer(int16_t x, int16_t y) = 0;
  // Shows a message box (MB_ style bits) and returns when the user has dismissed it.
  virtual void ShowMessageBox(std::string_view text, std::string_view caption, uint16_t style) = 0;
};

// Makes `display` the one the subset shows on; nullptr when there is none.
void InstallDisplay(Display* display);

// The user asked to close the top-level window `id` (its close button, or the host's own
// way to end the program): the window gets WM_CLOSE. An id of 0 means the active window.
void RequestClose(uintptr_t id);

}  // namespace win
