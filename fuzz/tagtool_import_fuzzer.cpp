// Feeds arbitrary bytes to tagtool import, as one-a-line text and as a fortune file, with long
// sayings left out and cut, into a code page the input's size picks: it may refuse them, but
// whatever it writes must read back through the programs' own reading as exactly the sayings it
// reports, its counts must add up, and the same bytes read a few at a time, as from a pipe, must
// make the same collection.

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/machine/code_page.h"
#include "platform/runtime/text_file.h"
#include "programs/quotes/quotes.h"
#include "tools/tagtool/collection.h"
#include "tools/tagtool/import.h"
#include "tools/tagtool/input.h"
#include "tools/tagtool/tool_error.h"

namespace {

using taglines::fuzz::Check;
using namespace taglines::tagtool;

// `bytes` handed out `piece` at a time.
class PieceSource : public ByteSource {
 public:
  PieceSource(std::string_view bytes, size_t piece) : rest_(bytes), piece_(piece) {}
  size_t Read(std::span<char> into) override {
    const size_t count = std::min({piece_, into.size(), rest_.size()});
    std::copy_n(rest_.data(), count, into.data());
    rest_.remove_prefix(count);
    return count;
  }

 private:
  std::string_view rest_;
  size_t piece_;
};

// The collection of `bytes` read through `piece`-sized reads; empty when it is refused.
std::string InPieces(const std::string& bytes, size_t piece, const ImportOptions& options) {
  try {
    Importer importer(options);
    PieceSource source(bytes, piece);
    importer.Read("fuzz", source);
    return importer.Finish().collection;
  } catch (const ToolError&) {
    return "";
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<ImportInput> inputs{
      {"fuzz", std::string(reinterpret_cast<const char*>(data), size)}};
  for (const ImportFormat format : {ImportFormat::Text, ImportFormat::Fortune}) {
    for (const LongSayings long_sayings : {LongSayings::Skip, LongSayings::Cut}) {
      ImportOptions options;
      options.code_page = machine::kCodePages[size % machine::kCodePages.size()];
      options.format = format;
      options.long_sayings = long_sayings;
      // Cutting also draws, so that a long input is still written.
      if (long_sayings == LongSayings::Cut) options.pick = MaxQuotes, options.seed = size;
      ImportResult result;
      try {
        result = ImportSayings(inputs, options);
      } catch (const ToolError&) {
        Check(InPieces(inputs[0].bytes, 1 + size % 5, options).empty());
        continue;
      }
      Check(InPieces(inputs[0].bytes, 1 + size % 5, options) == result.collection);
      Check(SayingTexts(result.collection) == result.sayings);
      std::string lines;
      for (const std::string& saying : result.sayings) {
        Check(!saying.empty() && saying.size() <= MaxQuoteLength);
        lines += saying + "\r\n";
      }
      Check(lines == result.collection);
      const ImportCounts& counts = result.counts;
      Check(counts.written == result.sayings.size());
      Check(counts.read ==
            counts.written + counts.long_skipped + counts.unshowable + counts.not_picked);
      Check(counts.transliterated <= counts.written && counts.long_cut <= counts.written);
    }
  }
  return 0;
}
