// How a live host lets go of a mouse button: a click whose press and release arrive close
// together is held on for a few of the program's looks at its input and a few milliseconds,
// so that a program that reads the position and the buttons in turn, several times in each
// pass of its loop, still sees it. The desktop host and the web host keep one each.
#pragma once

#include <cstdint>
#include <optional>

namespace taglines {

class HeldButtons {
 public:
  // The button `bit` went down at `now_ms`; the machine's buttons are set at once.
  void Press(uint16_t bit, uint64_t now_ms);
  // The button `bit` came up at `now_ms`; let go of for the machine now, if it is due.
  void Release(uint16_t bit, uint64_t now_ms);
  // The program looked at its input once more.
  void Polled() { ++polls_since_press_; }
  // Lets go of the buttons whose release is due at `now_ms`; true when it let go of any.
  bool ReleaseDue(uint64_t now_ms);
  // Milliseconds from `now_ms` until a release is due (0: at the next look); none while no
  // button waits to be let go of.
  std::optional<uint64_t> MillisecondsToRelease(uint64_t now_ms) const;

 private:
  uint16_t pending_ = 0;  // let go of, held on until due_ms_ and enough looks
  uint64_t due_ms_ = 0;
  unsigned polls_since_press_ = 0;
};

}  // namespace taglines
