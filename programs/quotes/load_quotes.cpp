// Reading "tags.dat" into the table: one line a quotation, the first MaxQuoteLength
// characters of each kept, in one pass through the run-time's text file reading. A failing
// step either ends the program with the run-time error report or quietly ends the loading.
#include "platform/runtime/run_time_error.h"
#include "platform/runtime/text_file.h"
#include "programs/quotes/quotes.h"

#include <cstring>
#include <functional>

namespace {

// The steps of loading, as the run-time error report names them.
constexpr CodeLocation OpenStep{0x0001, 0x0010};
constexpr CodeLocation EndOfFileTestStep{0x0001, 0x0020};
constexpr CodeLocation ReadLineStep{0x0001, 0x0030};
constexpr CodeLocation CloseStep{0x0001, 0x0040};
constexpr CodeLocation TableLimitStep{0x0001, 0x0050};

// True when the step went well; a failure ends the program under the EndProgram policy.
bool Succeeded(uint16_t error, QuoteFailurePolicy policy, CodeLocation step) {
  if (error == 0) return true;
  if (policy == QuoteFailurePolicy::EndProgram) RunTimeError(static_cast<uint8_t>(error), step);
  return false;
}

void ReadQuote(QuoteTable& table, TextFile& file) {
  uint8_t* slot = table.Quotes + QuoteSlotSize * (table.Count - 1);
  if (table.SlotKind == QuoteSlotKind::LengthCounted) {
    slot[0] = static_cast<uint8_t>(TextReadLine(file, slot + 1, MaxQuoteLength));
  } else {
    slot[TextReadLine(file, slot, MaxQuoteLength)] = 0;
  }
}

}  // namespace

void LoadQuotes(QuoteTable& table, QuoteFailurePolicy policy) {
  TextFile file;
  if (!Succeeded(TextOpen(file, QuoteFileName), policy, OpenStep)) return;
  LoadQuotesFrom(table, file, policy);
}

void LoadQuotesFrom(QuoteTable& table, TextFile& file, QuoteFailurePolicy policy,
                    const std::function<void(size_t line_start)>& each_line) {
  table.Count = 0;
  for (;;) {
    const bool at_end = TextAtEnd(file);
    if (!Succeeded(file.Error, policy, EndOfFileTestStep) || at_end) break;
    if (table.Count == MaxQuotes) {
      if (policy == QuoteFailurePolicy::EndProgram) RunTimeError(RangeCheckError, TableLimitStep);
      break;
    }
    ++table.Count;
    if (each_line) each_line(TextOffset(file));
    ReadQuote(table, file);
    if (!Succeeded(file.Error, policy, ReadLineStep)) break;
  }
  Succeeded(TextClose(file), policy, CloseStep);
}

QuoteText QuoteAt(const QuoteTable& table, int16_t number) {
  const uint8_t* slot = table.Quotes + QuoteSlotSize * (number - 1);
  if (table.SlotKind == QuoteSlotKind::LengthCounted) {
    return {slot + 1, slot[0] > MaxQuoteLength ? uint8_t{MaxQuoteLength} : slot[0]};
  }
  const void* zero = std::memchr(slot, 0, MaxQuoteLength);
  const auto length = zero ? static_cast<const uint8_t*>(zero) - slot : MaxQuoteLength;
  return {slot, static_cast<uint8_t>(length)};
}
