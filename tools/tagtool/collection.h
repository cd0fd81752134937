// A collection as the programs read it, with each saying tied back to the bytes it came
// from; the reading of a collection file in bounded memory and time, however far it goes on;
// and where the programs would find one when no file is named.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/tagtool/input.h"

namespace taglines::tagtool {

// The most of a collection file tagtool reads. A collection the programs use whole is at most
// 700 lines of 80 characters, some 57 KB; this leaves room for anything made by hand, and
// bounds what a file that never ends (/dev/zero) costs.
inline constexpr size_t kMaxCollectionBytes = 8 * 1024 * 1024;

// Why tagtool's reading of a collection file stopped before the file's end, if it did.
enum class ReadStop : uint8_t {
  AtEnd,     // it read the whole file
  LongLine,  // a line before the first Ctrl-Z goes on past kMaxLineBytes
  Size,      // the file goes on past kMaxCollectionBytes
};

// As much of a collection file as tagtool reads.
struct CollectionFile {
  std::string bytes;
  ReadStop stop = ReadStop::AtEnd;
};

// Reads `source` to its end, or up to the first bound it passes: kMaxLineBytes of a line
// before the first Ctrl-Z, or kMaxCollectionBytes in all.
CollectionFile ReadCollectionFile(ByteSource& source);

// What a reading that stopped at `stop` says of the line it stopped in ("does not end within
// 64 KiB: ..."); empty for AtEnd.
std::string StopFinding(ReadStop stop);

// One line the programs read: where it starts in the file and the characters they keep.
struct Saying {
  size_t start = 0;
  std::string text;  // at most 80 bytes, as linequote and deskquote hold it
};

struct Collection {
  std::vector<Saying> sayings;      // the lines the programs read, at most 700
  size_t lines_past_limit = 0;      // lines after the 700th, which the programs never show
  size_t end = 0;                   // where the reading stopped: the first Ctrl-Z, or the size
  ReadStop stop = ReadStop::AtEnd;  // `bytes` are the start of a longer file unless AtEnd
};

// `bytes` read through the programs' own loading (LoadQuotesFrom), line by line; `stop` tells
// whether they are the whole file (as ReadCollectionFile read it).
Collection ReadCollection(std::span<const uint8_t> bytes, ReadStop stop = ReadStop::AtEnd);

// The texts of the sayings `collection` (the bytes of a collection file) holds, in order, as
// the programs keep them: what an import reads back as.
std::vector<std::string> SayingTexts(std::string_view collection);

// The bytes of line `index` (0-based) of `collection` as written in `bytes`, up to and
// without its CR or Ctrl-Z: everything the line holds, including what the programs cut off.
std::span<const uint8_t> WrittenLine(std::span<const uint8_t> bytes, const Collection& collection,
                                     size_t index);

// The collection file the programs would find from this process (the tags.dat, in any letter
// case, of their folder); throws ToolError naming the folders looked in when there is none.
std::filesystem::path ProgramsCollection();

}  // namespace taglines::tagtool
