// Sayings as linequote shows them: every byte as its glyph in the machine's code page, written
// in a terminal's character set by the terminal host's own table (made for that code page), so that
// no byte of a collection ever reaches the terminal as a control code (BEL, BS and LF come as their
// glyphs, as a terminal without controls would show them). Also the glyphs in UTF-8, for check's
// findings.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/host/tty/terminal_glyphs.h"
#include "platform/machine/code_page.h"
#include "tools/tagtool/collection.h"

namespace taglines::tagtool {

// `bytes` as the UTF-8 of their glyphs in `page` (a zero byte as a space).
std::string AsGlyphs(std::string_view bytes, machine::CodePage page);

// Saying `number` (from 1) of `collection` in `glyphs` and one line feed, or nullopt when it
// has no such saying.
std::optional<std::string> ShowSaying(const Collection& collection, size_t number,
                                      tty::TerminalGlyphs& glyphs);

// Every saying of `collection` in `glyphs`, one a line, numbered: "  1  text".
std::string ListSayings(const Collection& collection, tty::TerminalGlyphs& glyphs);

}  // namespace taglines::tagtool
