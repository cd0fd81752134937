// The private X server a desktop benchmark measures in, so that nothing else on a display
// draws, wakes or takes input while the figures are taken.
#pragma once

#include <memory>

#include "tests/x_display.h"

namespace taglines::bench {

// A private Xvfb with a `width` × `height` screen, or null when it did not start, having said
// so on standard error.
std::unique_ptr<test::XDisplay> StartBenchmarkDisplay(int width, int height);

}  // namespace taglines::bench
