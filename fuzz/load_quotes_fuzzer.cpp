// Feeds arbitrary bytes to the collection loader as "tags.dat", with both slot kinds and both
// failure policies, and checks the table against a plain reading of the same bytes.

#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/host/sim/sim_host.h"
#include "platform/runtime/run_time_error.h"
#include "programs/quotes/quotes.h"

namespace {

using taglines::fuzz::Check;

// The quotations of `bytes` read straight from the rules, and whether a 701st line follows.
std::vector<std::string> PlainReading(const uint8_t* bytes, size_t size, bool& over_limit) {
  std::vector<std::string> quotes;
  size_t at = 0;
  over_limit = false;
  while (at < size && bytes[at] != 0x1A) {
    if (quotes.size() == MaxQuotes) {
      over_limit = true;
      break;
    }
    std::string quote;
    while (at < size && bytes[at] != '\r' && bytes[at] != 0x1A) {
      if (quote.size() < MaxQuoteLength) quote += static_cast<char>(bytes[at]);
      ++at;
    }
    if (at < size && bytes[at] == '\r') {
      ++at;
      if (at < size && bytes[at] == '\n') ++at;
    }
    quotes.push_back(quote);
  }
  return quotes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  taglines::fuzz::WriteInScratchFolder("tags.dat", data, size);

  bool over_limit = false;
  const std::vector<std::string> expected = PlainReading(data, size, over_limit);
  static uint8_t block[QuoteBlockSize];
  for (auto kind : {QuoteSlotKind::LengthCounted, QuoteSlotKind::ZeroTerminated}) {
    for (auto policy : {QuoteFailurePolicy::EndProgram, QuoteFailurePolicy::KeepWhatWasRead}) {
      std::memset(block, 0xA5, sizeof block);
      QuoteTable table{block, 0, kind};
      taglines::sim::SimHost host({});
      int exit_code = -1;
      try {
        LoadQuotes(table, policy);
      } catch (const taglines::sim::ProgramEnded& ended) {
        exit_code = ended.exit_code;
      }
      const bool ends = policy == QuoteFailurePolicy::EndProgram && over_limit;
      Check(exit_code == (ends ? int{RangeCheckError} : -1));
      if (ends) continue;
      Check(table.Count == static_cast<int16_t>(expected.size()));
      for (int16_t n = 1; n <= table.Count; ++n) {
        const QuoteText text = QuoteAt(table, n);
        std::string want = expected[static_cast<size_t>(n - 1)];
        if (kind == QuoteSlotKind::ZeroTerminated) want = want.substr(0, want.find('\0'));
        Check(std::string(reinterpret_cast<const char*>(text.Characters), text.Length) == want);
      }
    }
  }
  return 0;
}
