// Feeds arbitrary bytes to the collection loader as "tags.dat", with both slot kinds and both
// failure policies, and checks the table against a plain reading of the same bytes.

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/host/sim/sim_host.h"
#include "platform/runtime/run_time_error.h"
#include "programs/quotes/quotes.h"

namespace {

using taglines::fuzz::Check;

// The quotations of `bytes` read straight from the rules, and whether a 701st line follows:
// the file ends at its first Ctrl-Z, a line at CR (an LF right behind belongs to it), and only
// a line's first MaxQuoteLength characters count. The views point into `bytes`.
std::vector<std::string_view> PlainReading(const uint8_t* bytes, size_t size, bool& over_limit) {
  const char* at = reinterpret_cast<const char*>(bytes);
  const auto* ctrl_z = static_cast<const char*>(std::memchr(at, 0x1A, size));
  const char* const end = ctrl_z != nullptr ? ctrl_z : at + size;
  std::vector<std::string_view> quotes;
  quotes.reserve(std::min<size_t>(size, MaxQuotes));
  over_limit = false;
  while (at < end) {
    if (quotes.size() == MaxQuotes) {
      over_limit = true;
      break;
    }
    const auto* cr = static_cast<const char*>(std::memchr(at, '\r', size_t(end - at)));
    const char* const line_end = cr != nullptr ? cr : end;
    quotes.emplace_back(at, std::min<size_t>(size_t(line_end - at), MaxQuoteLength));
    at = line_end;
    if (at < end) ++at;  // the CR
    if (at < end && *at == '\n') ++at;
  }
  return quotes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  taglines::fuzz::ServeAsFile("tags.dat", data, size);

  bool over_limit = false;
  const std::vector<std::string_view> expected = PlainReading(data, size, over_limit);
  static uint8_t block[QuoteBlockSize];
  for (auto kind : {QuoteSlotKind::LengthCounted, QuoteSlotKind::ZeroTerminated}) {
    for (auto policy : {QuoteFailurePolicy::EndProgram, QuoteFailurePolicy::KeepWhatWasRead}) {
      // Junk in every slot the loader may fill, so that one it leaves unwritten shows.
      std::memset(block, 0xA5, std::min(expected.size() + 1, size_t{MaxQuotes}) * QuoteSlotSize);
      QuoteTable table{block, 0, kind};
      taglines::fuzz::QuickHost host;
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
        std::string_view want = expected[static_cast<size_t>(n - 1)];
        if (kind == QuoteSlotKind::ZeroTerminated) want = want.substr(0, want.find('\0'));
        Check(text.Length == want.size() &&
              std::memcmp(text.Characters, want.data(), want.size()) == 0);
      }
    }
  }
  return 0;
}
