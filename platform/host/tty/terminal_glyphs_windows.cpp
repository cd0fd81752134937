// The glyph table on Windows, whose console takes UTF-16 (the output converts the UTF-8 the
// table holds): every character set is Unicode there, so every code of the machine's code page
// shows as its own glyph and a text's characters as themselves.
#include "platform/host/tty/terminal_glyphs.h"

namespace taglines::tty {

TerminalGlyphs TerminalGlyphs::Utf8(machine::CodePage page) {
  TerminalGlyphs glyphs;
  glyphs.codeset_ = "UTF-8";
  glyphs.page_ = page;
  glyphs.table_ = machine::CodePageAsUtf8(page);
  return glyphs;
}

TerminalGlyphs TerminalGlyphs::ForCodeset(std::string, machine::CodePage page) {
  return Utf8(page);
}

TerminalGlyphs TerminalGlyphs::ForEnvironment(machine::CodePage page) {
  return Utf8(page);
}

void TerminalGlyphs::Complete() {
  table_ = machine::CodePageAsUtf8(page_);
}

void TerminalGlyphs::AppendText(std::string_view utf8, std::string& out) {
  while (!utf8.empty()) {
    char32_t character = 0;
    const size_t length = machine::DecodeUtf8(utf8, character);
    const std::string_view bytes = utf8.substr(0, length > 0 ? length : 1);
    utf8.remove_prefix(bytes.size());
    const bool control = character < 0x20 || (character >= 0x7F && character < 0xA0);
    if (length == 0 || control) {
      out += '?';
    } else {
      out += bytes;
    }
  }
}

}  // namespace taglines::tty
