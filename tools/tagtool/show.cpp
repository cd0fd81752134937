// show and list: the programs' own reading of the collection, drawn as glyphs.
#include "tools/tagtool/show.h"

#include <cstdio>

namespace taglines::tagtool {

namespace {

void AppendGlyphs(std::string_view bytes, tty::TerminalGlyphs& glyphs, std::string& out) {
  for (const char byte : bytes) glyphs.Append(static_cast<uint8_t>(byte), out);
}

}  // namespace

std::string AsGlyphs(std::string_view bytes, machine::CodePage page) {
  std::string out;
  // Only a first guess: a glyph beyond ASCII takes two or more bytes in UTF-8, so the string may
  // still grow.
  out.reserve(bytes.size());
  for (const char byte : bytes)
    machine::AppendCodePageAsUtf8(page, static_cast<uint8_t>(byte), out);
  return out;
}

std::optional<std::string> ShowSaying(const Collection& collection, size_t number,
                                      tty::TerminalGlyphs& glyphs) {
  // Zero is turned away before the subtraction below, which would wrap it round to the largest
  // size_t.
  if (number < 1 || number > collection.sayings.size()) return std::nullopt;
  std::string out;
  AppendGlyphs(collection.sayings[number - 1].text, glyphs, out);
  return out + "\n";
}

std::string ListSayings(const Collection& collection, tty::TerminalGlyphs& glyphs) {
  std::string out;
  for (size_t index = 0; index < collection.sayings.size(); ++index) {
    char number[32];
    // The width is a minimum: 7 gives "  7  ", while 1000 gives "1000  " and moves its text one
    // column right.
    std::snprintf(number, sizeof number, "%3zu  ", index + 1);
    out += number;
    AppendGlyphs(collection.sayings[index].text, glyphs, out);
    // Added directly, not through the glyphs, so it really ends the line.
    out += '\n';
  }
  return out;
}

}  // namespace taglines::tagtool
