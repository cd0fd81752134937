// Pixel probes of the machine's VGA screen: the palette index expected at chosen pixels,
// checked together so that a failure names every pixel that is wrong.
#pragma once

#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "platform/machine/vga.h"

namespace taglines::test {

// The palette index `colour` expected at pixel (x, y).
struct Probe {
  int x, y;
  int colour;
  bool operator==(const Probe&) const = default;
};

void PrintTo(const Probe& probe, std::ostream* os);

// The palette index of pixel (x, y) of `vga`.
int PixelAt(const machine::Vga& vga, int x, int y);

// Success when every probe holds on `vga`; otherwise a failure that gives x, y, the expected
// and the actual index of each wrong pixel (the first few, and how many there are).
::testing::AssertionResult PixelsAre(const machine::Vga& vga, const std::vector<Probe>& probes);

}  // namespace taglines::test
