// The language run-time's reading of DOS text files: a line ends at CR, an LF right behind it
// belongs to the line end, a lone LF is an ordinary character, a Ctrl-Z or the physical end
// ends the file. Lines are read into a fixed maximum, the rest of a longer line skipped. The
// file is read front to back through one small buffer, allocating nothing. A file can also be
// read from bytes in memory, so that tools see a collection exactly as the programs read it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

struct TextFile {
  uint16_t Handle = 0;
  // The first DOS error of a read; from then on the file reads as ended.
  uint16_t Error = 0;
  bool Exhausted = false;
  uint16_t Position = 0;
  uint16_t Filled = 0;
  uint8_t Buffer[4096];
  // When reading from memory: what is still to come into the buffer, and how much came.
  std::span<const uint8_t> Memory;
  bool FromMemory = false;
  size_t Consumed = 0;  // bytes taken into the buffer so far
};

// Opens `name` in the current directory for reading into `file`; returns a DOS error number,
// 0 on success.
uint16_t TextOpen(TextFile& file, const char* name);

// Opens `bytes` (not owned; they must outlive the reading) as a text file.
void TextOpenBytes(TextFile& file, std::span<const uint8_t> bytes);

// How many bytes of the file the reading has gone past: after TextReadLine, the start of the
// next line.
size_t TextOffset(const TextFile& file);

// True when no character is left or the next one is a Ctrl-Z.
bool TextAtEnd(TextFile& file);

// Reads the current line into `characters`, at most `capacity` of them (stopping in front of
// a CR or a Ctrl-Z), skips the rest of the line and its line end, and returns how many were
// read. At the end of the file it reads an empty line.
size_t TextReadLine(TextFile& file, uint8_t* characters, size_t capacity);

// Closes the file; returns a DOS error number, 0 on success.
uint16_t TextClose(TextFile& file);
