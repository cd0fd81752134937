// What the mouse driver's status service reports, as one value a test can compare and print:
// the mouse driver's own tests and the sim host's scripted input both read the pointer so.
#pragma once

#include <cstdint>
#include <ostream>

#include "platform/mouse/mouse_driver.h"

namespace taglines::test {

struct MouseStatus {
  int16_t x, y;
  uint16_t buttons;
};

inline bool operator==(const MouseStatus& a, const MouseStatus& b) {
  return a.x == b.x && a.y == b.y && a.buttons == b.buttons;
}

inline std::ostream& operator<<(std::ostream& out, const MouseStatus& s) {
  return out << "(" << s.x << ", " << s.y << ") buttons " << s.buttons;
}

// What MouseGetStatus reports; fields it leaves alone keep the marker -99 / 99.
inline MouseStatus GetStatus() {
  MouseStatus status{-99, -99, 99};
  MouseGetStatus(status.x, status.y, status.buttons);
  return status;
}

}  // namespace taglines::test
