// What each code of the PC's character set (the machine's code page) is written as on this
// terminal, in the terminal's own character set: the locale's (LC_ALL, LC_CTYPE, LANG). UTF-8 shows
// every glyph; another character set shows what it has, a one-letter likeness (é as e, ─ as -) or
// '?'; the C and POSIX locales get printable ASCII only. Each code is one byte or one UTF-8
// character, one column: the presenter's cursor arithmetic counts on it. No code is ever written
// as a control byte, C1 controls (0x80-0x9F) included, which a terminal that is not UTF-8 obeys.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/machine/code_page.h"
#include "platform/machine/utf8.h"

namespace taglines::tty {

class TerminalGlyphs {
 public:
  // Every code of `page` as its glyph in UTF-8.
  static TerminalGlyphs Utf8(machine::CodePage page);
  // The codes of `page` for a terminal in the character set iconv calls `codeset` ("" for the
  // environment's locale's, looked up when first needed).
  static TerminalGlyphs ForCodeset(std::string codeset, machine::CodePage page);
  // The codes of `page` for the environment's locale. A locale whose name says UTF-8 is taken at
  // its word, without loading it, which keeps start-up in the usual locale as cheap as it was.
  static TerminalGlyphs ForEnvironment(machine::CodePage page);

  // Appends the bytes that show `code`. Printable ASCII is itself everywhere; the rest of a
  // character set other than UTF-8 is converted on the first code that needs it, so a saying in
  // plain ASCII costs no conversion at all.
  void Append(uint8_t code, std::string& out) {
    if (table_[code].length == 0) Complete();
    out.append(table_[code].bytes, table_[code].length);
  }

  // Appends `utf8`, a text that quotes glyphs (a tool's message, say), as this terminal shows
  // it: each character as itself in UTF-8, else as one byte of the terminal's character set
  // (a likeness where it lacks the character) or '?'. A control character (C0, DEL, C1) or a
  // byte that is not UTF-8 is a '?' everywhere, so nothing in the text can act on the terminal.
  void AppendText(std::string_view utf8, std::string& out);

 private:
  void Complete();

  std::array<machine::Utf8Glyph, 256> table_{};  // a length of 0: not converted yet
  std::string codeset_;
  machine::CodePage page_ = machine::CodePage::Cp437;
};

}  // namespace taglines::tty
