// The one conversion tagtool asks of iconv in the browser, UTF-8 to one of the machine's code
// pages, in place of the C library's iconv, whose tables of every character set it knows (the
// East Asian ones above all) would be most of the page's download. A code page is ASCII below
// 0x80 and the machine's glyphs above (platform/machine/code_page.h); a character it lacks
// stops the conversion with EILSEQ, as glibc's does. There is no transliteration (//TRANSLIT)
// and no other character set, which the page never asks for (--encoding).
#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/machine/code_page.h"
#include "platform/machine/utf8.h"

namespace {

// A code page's upper half by character, sorted, for a binary search.
struct Converter {
  std::array<std::pair<char32_t, uint8_t>, 128> upper{};
};

Converter& ConverterFor(machine::CodePage page) {
  static std::array<std::optional<Converter>, machine::kCodePages.size()> converters;
  const size_t index =
      static_cast<size_t>(std::find(machine::kCodePages.begin(), machine::kCodePages.end(), page) -
                          machine::kCodePages.begin());
  std::optional<Converter>& converter = converters[index];
  if (!converter) {
    converter.emplace();
    for (unsigned code = 0x80; code <= 0xFF; ++code) {
      const auto byte = static_cast<uint8_t>(code);
      converter->upper[code - 0x80] = {machine::CodePageGlyph(page, byte), byte};
    }
    std::sort(converter->upper.begin(), converter->upper.end());
  }
  return *converter;
}

// The code page that `name` ("CP866", "IBM437") names, or none.
std::optional<machine::CodePage> CodePageNamed(std::string_view name) {
  for (const std::string_view prefix : {"CP", "IBM"}) {
    if (name.starts_with(prefix)) return machine::CodePageNumbered(name.substr(prefix.size()));
  }
  return std::nullopt;
}

// The code of `character` in `converter`'s code page, or none.
std::optional<uint8_t> CodeOf(const Converter& converter, char32_t character) {
  if (character < 0x80) return static_cast<uint8_t>(character);
  const auto found = std::lower_bound(converter.upper.begin(), converter.upper.end(),
                                      std::pair<char32_t, uint8_t>{character, 0});
  if (found == converter.upper.end() || found->first != character) return std::nullopt;
  return found->second;
}

size_t Failed(int error) {
  errno = error;
  return static_cast<size_t>(-1);
}

}  // namespace

iconv_t iconv_open(const char* to, const char* from) {
  const std::optional<machine::CodePage> page = CodePageNamed(to);
  if (!page || std::string_view(from) != "UTF-8") {
    errno = EINVAL;
    return reinterpret_cast<iconv_t>(-1);
  }
  return &ConverterFor(*page);
}

int iconv_close(iconv_t) {
  return 0;
}

size_t iconv(iconv_t handle, char** in, size_t* in_left, char** out, size_t* out_left) {
  if (in == nullptr || *in == nullptr) return 0;  // no shift state to go back to
  const Converter& converter = *static_cast<const Converter*>(handle);
  while (*in_left > 0) {
    char32_t character = 0;
    const size_t length = machine::DecodeUtf8(std::string_view(*in, *in_left), character);
    if (length == 0) {
      // A sequence cut off by the end of the input is incomplete, not invalid.
      const auto lead = static_cast<unsigned char>(**in);
      const size_t expected = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      return Failed(lead >= 0xC2 && lead <= 0xF4 && expected > *in_left ? EINVAL : EILSEQ);
    }
    const std::optional<uint8_t> code = CodeOf(converter, character);
    if (!code) return Failed(EILSEQ);
    if (*out_left == 0) return Failed(E2BIG);
    **out = static_cast<char>(*code);
    ++*out;
    --*out_left;
    *in += length;
    *in_left -= length;
  }
  return 0;
}
