// The glyph table. Conversion goes through glibc's iconv with transliteration, one code at a
// time, in the neutral transliteration locale; only a result of exactly one byte that is not a
// control (C0, DEL or C1) is kept, since a cell is one column and anything else could move the
// cursor or be obeyed (a stateful character set's shift sequence starts with ESC).
#include "platform/host/tty/terminal_glyphs.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/host/live/neutral_locale.h"
#include "platform/machine/machine.h"

namespace taglines::tty {
namespace {

constexpr char kAscii[] = "ANSI_X3.4-1968";

bool IsPrintableAscii(unsigned code) {
  return code >= 0x20 && code < 0x7F;
}

// A byte a terminal that is not UTF-8 shows as a glyph.
bool IsGlyphByte(unsigned char byte) {
  return IsPrintableAscii(byte) || byte >= 0xA0;
}

// Whether a character set name (or a locale name's ".codeset@modifier" part) is UTF-8, in any of
// the spellings glibc accepts: UTF-8, utf8, UTF8 ...
bool NamesUtf8(std::string_view name) {
  std::string normal;
  for (const char c : name) {
    if (c == '@') break;
    if (c != '-' && c != '_') normal += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  }
  return normal == "utf8";
}

// The character set of the environment's locale; ASCII when that locale is not installed, as
// setlocale then leaves the process in "C".
std::string EnvironmentCodeset() {
  const locale_t locale = newlocale(LC_CTYPE_MASK, "", locale_t{});
  if (locale == locale_t{}) return kAscii;
  std::string codeset = nl_langinfo_l(CODESET, locale);
  freelocale(locale);
  return codeset;
}

// `utf8` in the character set of `converter`, or empty when it does not convert.
std::string Convert(iconv_t converter, const std::string& utf8) {
  char* in = const_cast<char*>(utf8.data());
  size_t in_left = utf8.size();
  char buffer[32];
  char* out = buffer;
  size_t out_left = sizeof buffer;
  const bool converted =
      iconv(converter, &in, &in_left, &out, &out_left) != static_cast<size_t>(-1) &&
      iconv(converter, nullptr, nullptr, &out, &out_left) != static_cast<size_t>(-1);
  iconv(converter, nullptr, nullptr, nullptr, nullptr);  // initial shift state for the next one
  if (!converted || in_left != 0) return {};
  return std::string(buffer, static_cast<size_t>(out - buffer));
}

}  // namespace

TerminalGlyphs TerminalGlyphs::Utf8(machine::CodePage page) {
  TerminalGlyphs glyphs;
  glyphs.codeset_ = "UTF-8";
  glyphs.page_ = page;
  glyphs.table_ = machine::CodePageAsUtf8(page);
  return glyphs;
}

TerminalGlyphs TerminalGlyphs::ForCodeset(std::string codeset, machine::CodePage page) {
  TerminalGlyphs glyphs;
  glyphs.codeset_ = std::move(codeset);
  glyphs.page_ = page;
  for (unsigned code = 0x20; code < 0x7F; ++code) {
    glyphs.table_[code] = {1, {static_cast<char>(code)}};
  }
  return glyphs;
}

TerminalGlyphs TerminalGlyphs::ForEnvironment(machine::CodePage page) {
  const std::string_view name = machine::EnvironmentLocaleName();
  if (name == "C" || name == "POSIX") return ForCodeset(kAscii, page);
  const size_t dot = name.find('.');
  if (dot != std::string_view::npos && NamesUtf8(name.substr(dot + 1))) return Utf8(page);
  return ForCodeset("", page);
}

void TerminalGlyphs::Complete() {
  if (codeset_.empty()) codeset_ = EnvironmentCodeset();
  if (NamesUtf8(codeset_)) {
    table_ = machine::CodePageAsUtf8(page_);
    return;
  }
  const iconv_t converter = iconv_open((codeset_ + "//TRANSLIT").c_str(), "UTF-8");
  const InLocale in_locale(NeutralTransliterationLocale());
  for (unsigned code = 0; code < table_.size(); ++code) {
    machine::Utf8Glyph& glyph = table_[code];
    if (glyph.length != 0) continue;
    std::string utf8;
    machine::AppendCodePageAsUtf8(page_, static_cast<uint8_t>(code), utf8);
    const std::string bytes =
        converter == reinterpret_cast<iconv_t>(-1) ? std::string() : Convert(converter, utf8);
    const bool one_glyph = bytes.size() == 1 && IsGlyphByte(static_cast<unsigned char>(bytes[0]));
    glyph = {1, {one_glyph ? bytes[0] : '?'}};
  }
  if (converter != reinterpret_cast<iconv_t>(-1)) iconv_close(converter);
}

void TerminalGlyphs::AppendText(std::string_view utf8, std::string& out) {
  if (codeset_.empty()) codeset_ = EnvironmentCodeset();
  const bool in_utf8 = NamesUtf8(codeset_);
  // Opened at the first character that needs converting, so plain ASCII costs none.
  iconv_t converter = reinterpret_cast<iconv_t>(-1);
  std::optional<InLocale> in_locale;
  while (!utf8.empty()) {
    char32_t character = 0;
    const size_t length = machine::DecodeUtf8(utf8, character);
    const std::string_view bytes = utf8.substr(0, std::max<size_t>(length, 1));
    utf8.remove_prefix(bytes.size());
    if (length == 0 || character < 0x20 || (character >= 0x7F && character < 0xA0)) {
      out += '?';
    } else if (in_utf8 || character < 0x80) {
      out += bytes;
    } else {
      if (!in_locale) {
        in_locale.emplace(NeutralTransliterationLocale());
        converter = iconv_open((codeset_ + "//TRANSLIT").c_str(), "UTF-8");
      }
      const std::string shown = converter == reinterpret_cast<iconv_t>(-1)
                                    ? std::string()
                                    : Convert(converter, std::string(bytes));
      const bool one_glyph = shown.size() == 1 && IsGlyphByte(static_cast<unsigned char>(shown[0]));
      out += one_glyph ? shown[0] : '?';
    }
  }
  if (converter != reinterpret_cast<iconv_t>(-1)) iconv_close(converter);
}

}  // namespace taglines::tty
