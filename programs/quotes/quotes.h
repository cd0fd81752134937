// The quote collection shared by all three programs: the format of "tags.dat", the fixed
// table it is loaded into, and the seeded random pick.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/runtime/text_file.h"

// The collection's file, which the programs open in the current directory.
inline constexpr char QuoteFileName[] = "tags.dat";

inline constexpr int16_t MaxQuotes = 700;
inline constexpr int16_t MaxQuoteLength = 80;
inline constexpr int QuoteSlotSize = MaxQuoteLength + 1;
inline constexpr int QuoteBlockSize = MaxQuotes * QuoteSlotSize;
// One block of a Windows program's 16-bit heap holds the whole table, so it must stay below
// 64 KiB; the collection format fixes it at 700 slots of 81 bytes.
static_assert(QuoteBlockSize == 56700);

// How a slot holds its quotation: a length byte then the characters (the DOS programs), or
// the characters then a zero byte (the Windows program).
enum class QuoteSlotKind : uint8_t { LengthCounted, ZeroTerminated };

// What a failing file step does: end the program with the run-time error report, or stop
// loading and keep what was read. The first also ends the program at a 701st line; the second
// ignores such lines without reading them.
enum class QuoteFailurePolicy : uint8_t { EndProgram, KeepWhatWasRead };

struct QuoteTable {
  // QuoteBlockSize bytes, not owned; quotation n (1..MaxQuotes) in the slot at byte
  // QuoteSlotSize * (n - 1). Slot 1 must be empty before loading.
  uint8_t* Quotes;
  int16_t Count;
  QuoteSlotKind SlotKind;
};

// One quotation as it stands in its slot.
struct QuoteText {
  const uint8_t* Characters;
  uint8_t Length;
};

// Fills `table` from "tags.dat" in the current directory, handling failures by `policy`.
void LoadQuotes(QuoteTable& table, QuoteFailurePolicy policy);

// Fills `table` from the open `file` and closes it, as LoadQuotes does; `each_line`, when
// given, hears the file offset at which each quotation's line starts, before it is read.
// This is the one reading of the collection's format, shared by the programs and the tools.
void LoadQuotesFrom(QuoteTable& table, TextFile& file, QuoteFailurePolicy policy,
                    const std::function<void(size_t line_start)>& each_line = {});

// Quotation `number` (1..MaxQuotes) of `table`; in a zero-terminated slot the text ends at
// the first zero byte.
QuoteText QuoteAt(const QuoteTable& table, int16_t number);

// Seeds the random generator from the time of day (hours, minutes, seconds, hundredths).
void SeedFromClock();

// A quotation number drawn uniformly from 1..Count; 1 when Count is 0.
int16_t PickQuote(const QuoteTable& table);
