// The held click: its two bounds, in looks at input and in milliseconds.
#include "platform/host/live/held_buttons.h"

#include "platform/machine/machine.h"

namespace taglines {
namespace {

constexpr uint64_t kShortestPressMs = 40;
constexpr unsigned kShortestPressPolls = 12;

}  // namespace

void HeldButtons::Press(uint16_t bit, uint64_t now_ms) {
  // A new press cancels this button's waiting release, or ReleaseDue would let go of it while it
  // is down again.
  pending_ = static_cast<uint16_t>(pending_ & ~bit);
  // The deadline and the count serve all buttons, so pressing a second one also postpones a
  // release already waiting.
  due_ms_ = now_ms + kShortestPressMs;
  polls_since_press_ = 0;
  machine::SetMouseButtons(machine::TheMachine().mouse.buttons | bit);
}

void HeldButtons::Release(uint16_t bit, uint64_t now_ms) {
  pending_ |= bit;
  ReleaseDue(now_ms);
}

bool HeldButtons::ReleaseDue(uint64_t now_ms) {
  // Both bounds must be met: pressed at 1000 and released at 1010, a button is held until 1040 and
  // 12 looks.
  if (pending_ == 0 || polls_since_press_ < kShortestPressPolls || now_ms < due_ms_) {
    return false;
  }
  machine::SetMouseButtons(machine::TheMachine().mouse.buttons & static_cast<uint16_t>(~pending_));
  pending_ = 0;
  return true;
}

std::optional<uint64_t> HeldButtons::MillisecondsToRelease(uint64_t now_ms) const {
  if (pending_ == 0) return std::nullopt;
  // Only more looks can meet this bound, so the answer is 0 even before due_ms_.
  if (polls_since_press_ < kShortestPressPolls) return 0;
  return now_ms < due_ms_ ? due_ms_ - now_ms : 0;
}

}  // namespace taglines
