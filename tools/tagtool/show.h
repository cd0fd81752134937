// Sayings as linequote shows them, for a terminal: every byte as its code page 437 glyph in
// UTF-8, so that no byte of a collection ever reaches the terminal as a control code.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "tools/tagtool/collection.h"

namespace taglines::tagtool {

// `bytes` as the UTF-8 of their code page 437 glyphs (a zero byte as a space).
std::string AsGlyphs(std::string_view bytes);

// Saying `number` (from 1) of `collection` as glyphs and one line feed, or nullopt when it
// has no such saying.
std::optional<std::string> ShowSaying(const Collection& collection, size_t number);

// Every saying of `collection` as glyphs, one a line, numbered: "  1  text".
std::string ListSayings(const Collection& collection);

}  // namespace taglines::tagtool
