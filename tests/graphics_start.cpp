// The driver and the small font are the ones the toolkit's applets register, so that what a
// test draws takes the same paths as the programs.
#include "tests/graphics_start.h"

#include "platform/graphics/graphics.h"
#include "programs/toolkit/toolkit.h"

namespace taglines::test {

void StartGraphics() {
  RegisterBGIdriver(&EGAVGADriver);
  int16_t driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
  RegisterBGIfont(&LittFont);
}

void StartGraphicsAndPointer() {
  StartGraphics();
  InitPointer();
}

}  // namespace taglines::test
