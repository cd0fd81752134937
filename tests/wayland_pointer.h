// A pointer device for a headless wlroots compositor, which has none of its own: a client of
// the virtual pointer protocol that moves to places on the output layout and clicks, as a
// mouse on the seat would. While it lives the seat has a pointer, so a client started after it
// binds one at once.
#pragma once

#include <string>

struct wl_display;
struct wl_registry;
struct wl_seat;
struct zwlr_virtual_pointer_manager_v1;
struct zwlr_virtual_pointer_v1;

namespace taglines::test {

class VirtualPointer {
 public:
  enum class Button { Left, Right };

  // Connects to the compositor listening on `socket_path` and adds a pointer that moves over
  // its layout of `layout_width` × `layout_height` pixels.
  VirtualPointer(const std::string& socket_path, int layout_width, int layout_height);
  ~VirtualPointer();
  VirtualPointer(const VirtualPointer&) = delete;
  VirtualPointer& operator=(const VirtualPointer&) = delete;

  // Whether the compositor took the pointer.
  bool ready() const { return pointer_ != nullptr; }
  // Moves it to layout pixel (`x`, `y`); false when the compositor did not answer.
  bool MoveTo(int x, int y);
  // Presses and releases `button` where it is; false when the compositor did not answer.
  bool Click(Button button);

 private:
  bool Frame();

  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_seat* seat_ = nullptr;
  zwlr_virtual_pointer_manager_v1* manager_ = nullptr;
  zwlr_virtual_pointer_v1* pointer_ = nullptr;
  int layout_width_, layout_height_;
};

}  // namespace taglines::test
