// Reading "tags.dat". A line ends at CR, with an LF right behind it belonging to the line end;
// a lone LF is an ordinary character; Ctrl-Z or the physical end ends the file. Only the first
// MaxQuoteLength characters of a line are kept. The file is read once, front to back, through
// one small buffer on the stack.
#include <algorithm>
#include <cstring>

#include "platform/dos/dos.h"
#include "platform/dos/run_time_error.h"
#include "quotes/quotes.h"

namespace {

constexpr uint8_t CarriageReturn = 0x0D;
constexpr uint8_t LineFeed = 0x0A;
constexpr uint8_t CtrlZ = 0x1A;
constexpr char QuoteFileName[] = "tags.dat";

// The steps of loading, as the run-time error report names them.
constexpr CodeLocation OpenStep{0x0001, 0x0010};
constexpr CodeLocation EndOfFileTestStep{0x0001, 0x0020};
constexpr CodeLocation ReadLineStep{0x0001, 0x0030};
constexpr CodeLocation CloseStep{0x0001, 0x0040};
constexpr CodeLocation TableLimitStep{0x0001, 0x0050};

struct QuoteFile {
  uint16_t Handle;
  QuoteFailurePolicy Policy;
  bool Exhausted;  // physical end reached, or a failure that the policy keeps quiet
  uint16_t Position;
  uint16_t Filled;
  uint8_t Buffer[4096];
};

[[noreturn]] void Fail(uint16_t error, CodeLocation step) {
  RunTimeError(static_cast<uint8_t>(error), step);
}

// True when a byte is buffered, reading the next block if needed.
bool HasByte(QuoteFile& file, CodeLocation step) {
  if (file.Position < file.Filled) return true;
  if (file.Exhausted) return false;
  uint16_t bytes_read = 0;
  const uint16_t error = DosRead(file.Handle, file.Buffer, sizeof file.Buffer, bytes_read);
  if (error != DosErrorNone && file.Policy == QuoteFailurePolicy::EndProgram) Fail(error, step);
  file.Position = 0;
  file.Filled = error == DosErrorNone ? bytes_read : 0;
  file.Exhausted = file.Filled == 0;
  return !file.Exhausted;
}

bool AtEndOfFile(QuoteFile& file) {
  return !HasByte(file, EndOfFileTestStep) || file.Buffer[file.Position] == CtrlZ;
}

// Copies characters until MaxQuoteLength, a CR, a Ctrl-Z or the end; returns how many.
uint8_t CopyLine(QuoteFile& file, uint8_t* characters) {
  size_t length = 0;
  while (length < MaxQuoteLength && HasByte(file, ReadLineStep)) {
    const uint8_t* start = file.Buffer + file.Position;
    const size_t room = std::min<size_t>(MaxQuoteLength - length, file.Filled - file.Position);
    size_t taken = 0;
    while (taken < room && start[taken] != CarriageReturn && start[taken] != CtrlZ) ++taken;
    std::memcpy(characters + length, start, taken);
    length += taken;
    file.Position = static_cast<uint16_t>(file.Position + taken);
    if (taken < room) break;  // in front of a CR or a Ctrl-Z
  }
  return static_cast<uint8_t>(length);
}

// Consumes the rest of the line and its line end; stops in front of a Ctrl-Z.
void SkipRestOfLine(QuoteFile& file) {
  while (HasByte(file, ReadLineStep)) {
    const uint8_t* start = file.Buffer + file.Position;
    const size_t left = file.Filled - file.Position;
    for (size_t i = 0; i < left; ++i) {
      if (start[i] == CtrlZ) {
        file.Position = static_cast<uint16_t>(file.Position + i);
        return;
      }
      if (start[i] == CarriageReturn) {
        file.Position = static_cast<uint16_t>(file.Position + i + 1);
        if (HasByte(file, ReadLineStep) && file.Buffer[file.Position] == LineFeed) ++file.Position;
        return;
      }
    }
    file.Position = file.Filled;
  }
}

void StoreLine(QuoteTable& table, QuoteFile& file) {
  uint8_t* slot = table.Quotes + QuoteSlotSize * (table.Count - 1);
  if (table.SlotKind == QuoteSlotKind::LengthCounted) {
    slot[0] = CopyLine(file, slot + 1);
  } else {
    slot[CopyLine(file, slot)] = 0;
  }
}

}  // namespace

void LoadQuotes(QuoteTable& table, QuoteFailurePolicy policy) {
  QuoteFile file;
  file.Policy = policy;
  file.Exhausted = false;
  file.Position = 0;
  file.Filled = 0;
  const uint16_t error = DosOpenForReading(QuoteFileName, file.Handle);
  if (error != DosErrorNone) {
    if (policy == QuoteFailurePolicy::EndProgram) Fail(error, OpenStep);
    return;
  }
  table.Count = 0;
  while (!AtEndOfFile(file)) {
    if (table.Count == MaxQuotes) {
      if (policy == QuoteFailurePolicy::EndProgram) Fail(RangeCheckError, TableLimitStep);
      break;
    }
    ++table.Count;
    StoreLine(table, file);
    SkipRestOfLine(file);
  }
  const uint16_t close_error = DosClose(file.Handle);
  if (close_error != DosErrorNone && policy == QuoteFailurePolicy::EndProgram) {
    Fail(close_error, CloseStep);
  }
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
