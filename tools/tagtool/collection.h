// A collection as the programs read it, with each saying tied back to the bytes it came
// from, and where the programs would find one when no file is named.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace taglines::tagtool {

// One line the programs read: where it starts in the file and the characters they keep.
struct Saying {
  size_t start = 0;
  std::string text;  // at most 80 bytes, as linequote and deskquote hold it
};

struct Collection {
  std::vector<Saying> sayings;  // the lines the programs read, at most 700
  size_t lines_past_limit = 0;  // lines after the 700th, which the programs never show
  size_t end = 0;               // where the reading stopped: the first Ctrl-Z, or the size
};

// `bytes` read through the programs' own loading (LoadQuotesFrom), line by line.
Collection ReadCollection(std::span<const uint8_t> bytes);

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
