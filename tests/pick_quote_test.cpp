// The random pick: its range, its uniformity and its seeding from the DOS clock.
#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/sim/sim_host.h"
#include "programs/quotes/quotes.h"

namespace taglines::test {
namespace {

uint8_t block[QuoteBlockSize];

QuoteTable TableOf(int16_t count) {
  return {block, count, QuoteSlotKind::LengthCounted};
}

sim::SimSetup AtTime(uint32_t milliseconds_since_midnight) {
  sim::SimSetup setup;
  setup.clock.milliseconds_since_midnight = milliseconds_since_midnight;
  return setup;
}

std::vector<int16_t> Draws(uint32_t time_ms, int16_t count, int draws) {
  sim::SimHost host(AtTime(time_ms));
  SeedFromClock();
  const QuoteTable table = TableOf(count);
  std::vector<int16_t> picks;
  for (int i = 0; i < draws; ++i) picks.push_back(PickQuote(table));
  return picks;
}

TEST(PickQuote, EmptyTablePicksTheEmptySlot) {
  EXPECT_EQ(Draws(1000, 0, 5), std::vector<int16_t>(5, 1));
}

TEST(PickQuote, StaysWithinOneToCount) {
  for (const int16_t count : std::array<int16_t, 5>{1, 2, 3, 699, 700}) {
    for (int16_t pick : Draws(12345, count, 5000)) {
      ASSERT_GE(pick, 1);
      ASSERT_LE(pick, count);
    }
  }
}

TEST(PickQuote, IsUniform) {
  // Chi-square over 7 and over 700 outcomes, from a fixed seed; the bounds are the
  // 0.1% critical values, so a fair generator passes and a biased one does not.
  struct Case {
    int16_t count;
    int draws;
    double critical;
  };
  for (const Case c : {Case{7, 70000, 22.46}, Case{700, 700000, 830.0}}) {
    std::vector<int> seen(static_cast<size_t>(c.count) + 1, 0);
    for (int16_t pick : Draws(43210, c.count, c.draws)) ++seen[static_cast<size_t>(pick)];
    const double expected = static_cast<double>(c.draws) / c.count;
    double chi_square = 0;
    for (int16_t n = 1; n <= c.count; ++n) {
      const double d = seen[static_cast<size_t>(n)] - expected;
      chi_square += d * d / expected;
    }
    EXPECT_LT(chi_square, c.critical) << "over " << c.count << " quotations";
  }
}

TEST(SeedFromClock, SameClockTickSameQuotation) {
  // 1000 ms and 1040 ms after midnight fall into the same 55 ms tick of the DOS clock.
  EXPECT_EQ(Draws(1000, 700, 3), Draws(1040, 700, 3));
  // Noon and one tick later seed differently.
  EXPECT_NE(Draws(12 * 3600 * 1000, 700, 3), Draws(12 * 3600 * 1000 + 55, 700, 3));
}

}  // namespace
}  // namespace taglines::test
