// Each request ends with a round trip, so that what the compositor makes of it (the enter,
// motion and button events it sends the window under the pointer) has been sent before the
// caller looks at the window.
#include "tests/wayland_pointer.h"

#include <linux/input-event-codes.h>

#include <chrono>
#include <cstdint>
#include <cstring>

#include <wayland-client.h>

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace taglines::test {
namespace {

// The pointer's own clock: only its order matters to the compositor.
uint32_t NowMs() {
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

// What the pointer needs of the registry's globals.
struct Globals {
  wl_seat* seat = nullptr;
  zwlr_virtual_pointer_manager_v1* manager = nullptr;
};

void Announced(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  auto* globals = static_cast<Globals*>(data);
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals->seat == nullptr) {
    globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
    globals->manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
  }
}
void Withdrawn(void*, wl_registry*, uint32_t) {}
constexpr wl_registry_listener kRegistryListener = {Announced, Withdrawn};

}  // namespace

VirtualPointer::VirtualPointer(const std::string& socket_path, int layout_width, int layout_height)
    : layout_width_(layout_width), layout_height_(layout_height) {
  display_ = wl_display_connect(socket_path.c_str());
  if (display_ == nullptr) return;
  registry_ = wl_display_get_registry(display_);
  Globals globals;
  wl_registry_add_listener(registry_, &kRegistryListener, &globals);
  const bool answered = wl_display_roundtrip(display_) >= 0;
  seat_ = globals.seat;
  manager_ = globals.manager;
  if (!answered || manager_ == nullptr) return;
  pointer_ = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager_, seat_);
  if (wl_display_roundtrip(display_) < 0) {
    zwlr_virtual_pointer_v1_destroy(pointer_);
    pointer_ = nullptr;
  }
}

VirtualPointer::~VirtualPointer() {
  if (display_ == nullptr) return;
  // The proxies are the client's to free: the connection's end frees none of them.
  if (pointer_ != nullptr) zwlr_virtual_pointer_v1_destroy(pointer_);
  if (manager_ != nullptr) zwlr_virtual_pointer_manager_v1_destroy(manager_);
  if (seat_ != nullptr) wl_seat_destroy(seat_);
  if (registry_ != nullptr) wl_registry_destroy(registry_);
  wl_display_disconnect(display_);
}

bool VirtualPointer::MoveTo(int x, int y) {
  if (pointer_ == nullptr) return false;
  zwlr_virtual_pointer_v1_motion_absolute(
      pointer_, NowMs(), static_cast<uint32_t>(x), static_cast<uint32_t>(y),
      static_cast<uint32_t>(layout_width_), static_cast<uint32_t>(layout_height_));
  return Frame();
}

bool VirtualPointer::Click(Button button) {
  if (pointer_ == nullptr) return false;
  const uint32_t code = button == Button::Left ? BTN_LEFT : BTN_RIGHT;
  zwlr_virtual_pointer_v1_button(pointer_, NowMs(), code, WL_POINTER_BUTTON_STATE_PRESSED);
  if (!Frame()) return false;
  zwlr_virtual_pointer_v1_button(pointer_, NowMs(), code, WL_POINTER_BUTTON_STATE_RELEASED);
  return Frame();
}

bool VirtualPointer::Frame() {
  zwlr_virtual_pointer_v1_frame(pointer_);
  return wl_display_roundtrip(display_) >= 0;
}

}  // namespace taglines::test
