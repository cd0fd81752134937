// Buffered line reading over DOS file handles.
#include "platform/runtime/text_file.h"

#include <algorithm>
#include <cstring>

#include "platform/dos/dos.h"
#include "platform/machine/control_bytes.h"

namespace {

// True when a byte is buffered, reading the next block if needed.
bool HasByte(TextFile& file) {
  // Refilling overwrites `Buffer` and puts `Position` back to 0, so pointers into the buffer must
  // be taken again after each call.
  if (file.Position < file.Filled) return true;
  if (file.Exhausted) return false;
  uint16_t bytes_read = 0;
  uint16_t error = DosErrorNone;
  if (file.FromMemory) {
    bytes_read = static_cast<uint16_t>(std::min(file.Memory.size(), sizeof file.Buffer));
    if (bytes_read != 0) std::memcpy(file.Buffer, file.Memory.data(), bytes_read);
    // The span shrinks from the front as blocks are copied, so an empty span is the end of the
    // data.
    file.Memory = file.Memory.subspan(bytes_read);
  } else {
    error = DosRead(file.Handle, file.Buffer, sizeof file.Buffer, bytes_read);
  }
  if (error != DosErrorNone) file.Error = error;
  file.Position = 0;
  // A failed read counts as an empty one: the file becomes exhausted and is not read again, while
  // `Error` keeps the cause until the next open.
  file.Filled = error == DosErrorNone ? bytes_read : 0;
  file.Exhausted = file.Filled == 0;
  file.Consumed += file.Filled;
  return !file.Exhausted;
}

// Consumes the rest of the line and its line end; stops in front of a Ctrl-Z.
void SkipRestOfLine(TextFile& file) {
  while (HasByte(file)) {
    const uint8_t* start = file.Buffer + file.Position;
    const size_t left = file.Filled - file.Position;
    for (size_t i = 0; i < left; ++i) {
      if (start[i] == CtrlZ) {
        file.Position = static_cast<uint16_t>(file.Position + i);
        return;
      }
      if (start[i] == CarriageReturn) {
        file.Position = static_cast<uint16_t>(file.Position + i + 1);
        // The CR may be the last byte of a block, so the next block is fetched before looking for
        // its LF. An LF without a CR before it does not end a line.
        if (HasByte(file) && file.Buffer[file.Position] == LineFeed) ++file.Position;
        return;
      }
    }
    file.Position = file.Filled;
  }
}

}  // namespace

uint16_t TextOpen(TextFile& file, const char* name) {
  file.Error = DosErrorNone;
  file.Exhausted = false;
  file.Position = 0;
  file.Filled = 0;
  file.FromMemory = false;
  file.Consumed = 0;
  return DosOpenForReading(name, file.Handle);
}

// Only the view is stored, so the bytes must stay alive and unchanged until reading is done.
void TextOpenBytes(TextFile& file, std::span<const uint8_t> bytes) {
  file.Error = DosErrorNone;
  file.Exhausted = false;
  file.Position = 0;
  file.Filled = 0;
  file.FromMemory = true;
  file.Memory = bytes;
  file.Consumed = 0;
}

size_t TextOffset(const TextFile& file) {
  // `Consumed` counts whole blocks fetched, so the unread part of the buffer is taken off: 128
  // bytes fetched with `Position` at 10 gives offset 10.
  return file.Consumed - (file.Filled - file.Position);
}

bool TextAtEnd(TextFile& file) {
  return !HasByte(file) || file.Buffer[file.Position] == CtrlZ;
}

// No closing zero is written; the result is the length. Characters beyond `capacity` are dropped
// with the rest of the line. At a Ctrl-Z it returns 0 without moving on, just as for an empty
// line, so loops need `TextAtEnd` to stop.
size_t TextReadLine(TextFile& file, uint8_t* characters, size_t capacity) {
  size_t length = 0;
  while (length < capacity && HasByte(file)) {
    const uint8_t* start = file.Buffer + file.Position;
    const size_t room = std::min<size_t>(capacity - length, file.Filled - file.Position);
    // The line ends at the first CR or Ctrl-Z: the Ctrl-Z is looked for only before the CR.
    const void* carriage_return = std::memchr(start, CarriageReturn, room);
    size_t taken = carriage_return != nullptr
                       ? static_cast<size_t>(static_cast<const uint8_t*>(carriage_return) - start)
                       : room;
    // Searching only `taken` bytes finds whichever comes first: with CR at 5 and Ctrl-Z at 2,
    // `taken` drops from 5 to 2; a Ctrl-Z after the CR belongs to a later line.
    if (const void* end_of_file = std::memchr(start, CtrlZ, taken)) {
      taken = static_cast<size_t>(static_cast<const uint8_t*>(end_of_file) - start);
    }
    std::memcpy(characters + length, start, taken);
    length += taken;
    file.Position = static_cast<uint16_t>(file.Position + taken);
    if (taken < room) break;  // in front of a CR or a Ctrl-Z
  }
  SkipRestOfLine(file);
  return length;
}

uint16_t TextClose(TextFile& file) {
  // Bytes in memory were opened without a DOS handle, so `Handle` must not be closed for them.
  if (file.FromMemory) return DosErrorNone;
  return DosClose(file.Handle);
}
