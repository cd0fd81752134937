// The inside of the Windows subset: its windows, message queue, timers, fonts, global heap
// and CTL3D registration, as one piece of state that the machine resets at power-on. Only
// the subset's own files include this header.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/windows/display.h"
#include "platform/windows/resources.h"
#include "platform/windows/windows.h"

// A window. Top-level windows keep their place in screen pixels; children in the client
// pixels of their parent.
struct HWND__ {
  HWND__* parent = nullptr;
  std::vector<HWND__*> children;  // in creation order, which is also the drawing order
  uint32_t style = 0;
  std::string class_name;  // upper case; empty for a dialog
  std::string text;
  int16_t id = 0;
  RECT rect{};
  bool visible = false;
  bool topmost = false;
  // Dialogs only.
  DLGPROC procedure = nullptr;
  const win::RasterFont* font = nullptr;
  bool three_d = false;  // drawn with the CTL3D look
  bool ending = false;
  int16_t result = 0;
  // Top-level windows only: what the host is shown, and whether it is out of date.
  win::Picture picture;
  bool needs_paint = false;
};

// A program module's instance; a program has exactly one.
struct HINSTANCE__ {};

namespace win {

struct Message {
  HWND window;
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
};

struct Timer {
  HWND window;
  UINT id;
  uint32_t interval_ms;
  uint64_t due_ms;
};

struct GlobalBlock {
  std::unique_ptr<uint8_t[]> memory;
  uint32_t bytes;
};

struct WindowsState {
  const ModuleResources* resources = nullptr;
  Display* display = nullptr;
  HWND__ desktop;
  std::vector<std::unique_ptr<HWND__>> windows;  // every window but the desktop
  std::vector<HWND> stacking;                    // top-level windows, bottom first
  std::deque<Message> queue;
  std::vector<Timer> timers;
  std::map<std::pair<std::string, int16_t>, std::unique_ptr<RasterFont>> fonts;
  std::map<HGLOBAL, GlobalBlock> global_blocks;
  uint32_t global_bytes_in_use = 0;
  uintptr_t next_global_handle = 1;
  HINSTANCE__ instance;
  bool ctl3d_registered = false;
  bool ctl3d_auto_subclass = false;
};

// The subset's one state.
WindowsState& Windows();

// Forgets every block the run-time heap gave out; the global heap itself is reset with the rest.
void ForgetRunTimeHeapBlocks();

// Whether `window` is a live window of the subset (the desktop included).
bool IsWindow(HWND window);

// The top-level window that `window` belongs to.
HWND TopLevelOf(HWND window);

// The visible top-level window under the screen point (x, y), or null; topmost windows lie
// above the others.
HWND WindowAt(int16_t x, int16_t y);

// The window that gets the keys: the visible top-level window on top, or null.
HWND ActiveWindow();

// Tells the display about `window` (a top-level window) as it stands now, repainting its
// picture first if it is out of date.
void ShowToDisplay(HWND window);

// The desktop's size, from the display (640×480 without one).
DesktopSize DesktopSizeNow();

}  // namespace win
