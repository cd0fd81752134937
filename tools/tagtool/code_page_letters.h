// Which codes of each code page are letters and digits, and of which script: what decides that a
// saying holds something a reader can make out (import), and which code page a collection's
// letters belong to (check). Worked out from the machine's own glyph tables, so that it follows
// the code page the programs show the bytes in.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/machine/code_page.h"

namespace taglines::tagtool {

// What a code is in a code page: a digit, a letter of one of the scripts the code pages write,
// or anything else (punctuation, symbols, box drawing, the control codes' pictures).
enum class CodeKind : uint8_t { Other, Digit, Latin, Greek, Cyrillic };

// What `code` is in `page`.
CodeKind KindOf(machine::CodePage page, uint8_t code);

// Whether `code` is a capital letter in `page`.
bool IsCapital(machine::CodePage page, uint8_t code);

// Whether `bytes` (text in `page`) holds a letter or a digit of any script the code page has: a
// text of only '?', spaces, punctuation, symbols and box drawing says nothing a reader can make
// out.
bool HoldsLetterOrDigit(std::string_view bytes, machine::CodePage page);

}  // namespace taglines::tagtool
