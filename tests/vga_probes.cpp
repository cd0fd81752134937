// A failure lists only the first wrong pixels: a whole-screen probe that is off everywhere
// would otherwise print hundreds of thousands of them.
#include "tests/vga_probes.h"

#include <cstddef>
#include <string>

namespace taglines::test {
namespace {

constexpr size_t kListedAtMost = 20;

}  // namespace

void PrintTo(const Probe& probe, std::ostream* os) {
  *os << "(" << probe.x << "," << probe.y << ") " << probe.colour;
}

int PixelAt(const machine::Vga& vga, int x, int y) {
  return vga.pixels[static_cast<size_t>(y * machine::kScreenWidth + x)];
}

::testing::AssertionResult PixelsAre(const machine::Vga& vga, const std::vector<Probe>& probes) {
  size_t wrong = 0;
  std::string listed;
  for (const Probe& p : probes) {
    const int actual = PixelAt(vga, p.x, p.y);
    if (actual == p.colour) continue;
    if (++wrong <= kListedAtMost) {
      listed += " (" + std::to_string(p.x) + "," + std::to_string(p.y) + "): expected " +
                std::to_string(p.colour) + ", actual " + std::to_string(actual) + ";";
    }
  }
  if (wrong == 0) return ::testing::AssertionSuccess();
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  failure << wrong << " of " << probes.size() << " pixels wrong:" << listed;
  if (wrong > kListedAtMost) failure << " and " << wrong - kListedAtMost << " more";
  return failure;
}

}  // namespace taglines::test
