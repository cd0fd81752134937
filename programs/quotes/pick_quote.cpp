// The random pick. A small permuted congruential generator, seeded from the DOS time of day,
// with Lemire's multiply-and-reject so that every quotation is equally likely.
#include "platform/dos/dos.h"
#include "programs/quotes/quotes.h"

namespace {

uint64_t GeneratorState = 0;

uint32_t NextRandom() {
  const uint64_t old = GeneratorState;
  GeneratorState = old * 6364136223846793005ULL + 1442695040888963407ULL;
  const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rotation) | (xorshifted << ((32u - rotation) & 31u));
}

// A uniform integer in 0..bound-1 for bound > 0.
uint32_t RandomBelow(uint32_t bound) {
  uint64_t product = uint64_t{NextRandom()} * bound;
  auto low = static_cast<uint32_t>(product);
  if (low < bound) {
    const uint32_t threshold = (0u - bound) % bound;
    while (low < threshold) {
      product = uint64_t{NextRandom()} * bound;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<uint32_t>(product >> 32);
}

}  // namespace

void SeedFromClock() {
  uint8_t hours, minutes, seconds, hundredths;
  DosGetTime(hours, minutes, seconds, hundredths);
  const uint64_t seed = ((uint64_t{hours} * 60 + minutes) * 60 + seconds) * 100 + hundredths;
  // Spread the few seed bits over the whole state before the first draw.
  uint64_t mixed = seed + 0x9E3779B97F4A7C15ULL;
  mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ULL;
  mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBULL;
  GeneratorState = mixed ^ (mixed >> 31);
  NextRandom();
}

int16_t PickQuote(const QuoteTable& table) {
  if (table.Count <= 0) return 1;
  return static_cast<int16_t>(1 + RandomBelow(static_cast<uint32_t>(table.Count)));
}
