// The kinds of codes, from the Unicode character each code page's glyph stands for. Only the
// blocks the code pages draw from need telling apart: Latin-1 and Latin Extended-A, Greek and
// Cyrillic; the superscript digits count as digits, as a reader reads them, and the micro sign
// as the Greek letter it is drawn as.
#include "tools/tagtool/code_page_letters.h"

#include <algorithm>
#include <array>

namespace taglines::tagtool {

namespace {

CodeKind KindOfCharacter(char32_t c) {
  if (c >= U'0' && c <= U'9') return CodeKind::Digit;
  if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) return CodeKind::Latin;
  if (c == U'\u00B2' || c == U'\u00B3' || c == U'\u00B9') return CodeKind::Digit;
  if (c == U'\u00AA' || c == U'\u00BA' || c == U'\u0192' || c == U'\u207F') return CodeKind::Latin;
  if (c >= U'\u00C0' && c <= U'\u017F' && c != U'\u00D7' && c != U'\u00F7') return CodeKind::Latin;
  if (c == U'\u00B5') return CodeKind::Greek;
  if (c >= U'\u0386' && c <= U'\u03CE' && c != U'\u0387' && c != U'\u038B' && c != U'\u038D' &&
      c != U'\u03A2') {
    return CodeKind::Greek;
  }
  if ((c >= U'\u0400' && c <= U'\u045F') || c == U'\u0490' || c == U'\u0491') {
    return CodeKind::Cyrillic;
  }
  return CodeKind::Other;
}

// Whether the letter `c` (of KindOfCharacter's) is a capital. Latin Extended-A pairs its letters
// capital first, from an even code point in two runs and from an odd one in two others.
bool IsCapitalCharacter(char32_t c) {
  if (c < 0x80) return c >= U'A' && c <= U'Z';
  if (c < 0x100) return c >= U'\u00C0' && c <= U'\u00DE';
  if (c < 0x180) {
    if (c == U'\u0178') return true;
    const bool odd_first = (c >= U'\u0139' && c <= U'\u0148') || (c >= U'\u0179' && c <= U'\u017E');
    if (c == U'\u0138' || c == U'\u0149' || c == U'\u017F') return false;
    return (c % 2 == 1) == odd_first;
  }
  if (c >= U'\u0386' && c <= U'\u03AB') return c != U'\u0390';
  if (c >= U'\u0400' && c <= U'\u045F') return c < U'\u0430';
  return c == U'\u0490';
}

struct CodeClass {
  CodeKind kind = CodeKind::Other;
  bool capital = false;
};

using ClassTable = std::array<CodeClass, 256>;

ClassTable ClassesOf(machine::CodePage page) {
  ClassTable table{};
  // The low codes' glyphs are the PC's pictures, none of them a letter; ASCII is itself.
  for (unsigned code = 0x20; code < table.size(); ++code) {
    const char32_t c = machine::CodePageGlyph(page, static_cast<uint8_t>(code));
    const CodeKind kind = KindOfCharacter(c);
    table[code] = {kind,
                   kind != CodeKind::Other && kind != CodeKind::Digit && IsCapitalCharacter(c)};
  }
  return table;
}

const ClassTable& TableOf(machine::CodePage page) {
  static const std::array<ClassTable, machine::kCodePages.size()> tables = [] {
    std::array<ClassTable, machine::kCodePages.size()> all{};
    for (size_t i = 0; i < all.size(); ++i) all[i] = ClassesOf(machine::kCodePages[i]);
    return all;
  }();
  const auto* found = std::find(machine::kCodePages.begin(), machine::kCodePages.end(), page);
  return found == machine::kCodePages.end()
             ? tables[0]
             : tables[static_cast<size_t>(found - machine::kCodePages.begin())];
}

}  // namespace

CodeKind KindOf(machine::CodePage page, uint8_t code) {
  return TableOf(page)[code].kind;
}

bool IsCapital(machine::CodePage page, uint8_t code) {
  return TableOf(page)[code].capital;
}

bool HoldsLetterOrDigit(std::string_view bytes, machine::CodePage page) {
  const ClassTable& classes = TableOf(page);
  return std::any_of(bytes.begin(), bytes.end(), [&classes](char code) {
    return classes[static_cast<uint8_t>(code)].kind != CodeKind::Other;
  });
}

}  // namespace taglines::tagtool
