// Code page 437 through glibc's iconv. A text goes through an exact converter first, so that
// whatever the code page has stays itself; only a character it stops at goes, alone, through
// the transliterating one, which is how each character is counted as transliterated or as
// unknown. The conversions run in the neutral transliteration locale (see neutral_locale.h).
// Another encoding is decoded a buffer at a time, a sequence cut by a buffer's end carried over
// to the next, and the lines written so far counted for the message that names a bad one.
#include "tools/tagtool/transliterate.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/host/live/neutral_locale.h"
#include "tools/tagtool/tool_error.h"

namespace taglines::tagtool {

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// What the decoder reads from its source at a time.
constexpr size_t kDecodeBytes = 64 * 1024;

// The codes of code page 437 that are letters or digits: ASCII's; the accented Latin letters
// with the florin and the ordinal indicators (0x80-0xA7 but the cent, pound, yen and peseta
// signs); the Greek letters (0xE0-0xEE but infinity); the superscript n and two.
constexpr std::array<bool, 256> kLetterOrDigit = [] {
  std::array<bool, 256> table{};
  const auto mark = [&table](unsigned first, unsigned last) {
    for (unsigned code = first; code <= last; ++code) table[code] = true;
  };
  mark('0', '9');
  mark('A', 'Z');
  mark('a', 'z');
  mark(0x80, 0xA7);
  mark(0xE0, 0xEE);
  mark(0xFC, 0xFD);
  for (const unsigned code : {0x9Bu, 0x9Cu, 0x9Du, 0x9Eu, 0xECu}) table[code] = false;
  return table;
}();

// Converts `in` through `converter`, appending to `out`, until the input is used up (0) or
// iconv stops at a character it cannot take (its errno, with `in` starting at the character).
int Append(iconv_t converter, std::string_view& in, std::string& out) {
  char* source = const_cast<char*>(in.data());
  size_t left = in.size();
  int error;
  do {
    char buffer[1024];
    char* target = buffer;
    size_t room = sizeof buffer;
    error = iconv(converter, &source, &left, &target, &room) == static_cast<size_t>(-1) ? errno : 0;
    out.append(buffer, static_cast<size_t>(target - buffer));
  } while (error == E2BIG);
  in = std::string_view(source, left);
  if (error == 0) iconv(converter, nullptr, nullptr, nullptr, nullptr);  // shift state back
  return error;
}

// The length of the UTF-8 sequence that starts with `lead`.
size_t SequenceLength(char lead) {
  const auto byte = static_cast<unsigned char>(lead);
  if (byte < 0x80) return 1;
  if (byte < 0xE0) return 2;
  if (byte < 0xF0) return 3;
  return 4;
}

iconv_t OpenToCp437(const char* suffix) {
  for (const std::string name : {"CP437", "IBM437"}) {
    const iconv_t converter = iconv_open((name + suffix).c_str(), "UTF-8");
    if (converter != kNoConverter) return converter;
  }
  throw ToolError("the system's iconv has no code page 437");
}

}  // namespace

Cp437Converter::Cp437Converter() : exact_(OpenToCp437("")), nearest_(kNoConverter) {
  try {
    nearest_ = OpenToCp437("//TRANSLIT");
  } catch (...) {
    iconv_close(exact_);
    throw;
  }
}

Cp437Converter::~Cp437Converter() {
  iconv_close(exact_);
  iconv_close(nearest_);
}

Cp437Text Cp437Converter::Convert(std::string_view utf8) {
  const InLocale in_locale(NeutralTransliterationLocale());
  Cp437Text text;
  text.bytes.reserve(utf8.size());
  while (Append(exact_, utf8, text.bytes) != 0) {
    std::string_view character = utf8.substr(0, SequenceLength(utf8[0]));
    utf8.remove_prefix(character.size());
    std::string nearest;
    // For a character without a rule glibc writes the locale's default_missing, '?'; so a
    // lone '?' is counted as unknown (a full-width question mark with it, which is harmless).
    if (Append(nearest_, character, nearest) != 0 || nearest == "?") {
      text.bytes += '?';
      ++text.unknown;
      continue;
    }
    // A rule never yields a control byte today; one would break the collection's lines.
    std::erase_if(nearest,
                  [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    text.bytes += nearest;
    ++text.transliterated;
  }
  return text;
}

bool HoldsLetterOrDigit(std::string_view cp437) {
  return std::any_of(cp437.begin(), cp437.end(),
                     [](char code) { return kLetterOrDigit[static_cast<uint8_t>(code)]; });
}

Utf8Decoder::Utf8Decoder(ByteSource& source, const std::string& encoding, std::string name)
    : source_(source),
      encoding_(encoding),
      name_(std::move(name)),
      converter_(iconv_open("UTF-8", encoding.c_str())),
      input_(kDecodeBytes) {
  if (converter_ == kNoConverter) {
    throw ToolError("unknown encoding '" + encoding + "' (iconv --list names them)");
  }
}

Utf8Decoder::~Utf8Decoder() {
  iconv_close(converter_);
}

size_t Utf8Decoder::Read(std::span<char> into) {
  char* out = into.data();
  size_t room = into.size();
  bool need_more = input_.begin == input_.end;
  while (out == into.data()) {
    if (need_more && !input_.Refill(source_)) {
      if (input_.begin != input_.end)
        throw Invalid({into.data(), static_cast<size_t>(out - into.data())});
      if (!flushed_) iconv(converter_, nullptr, nullptr, &out, &room);  // back to the shift state
      flushed_ = true;
      break;
    }
    char* in = input_.buffer.data() + input_.begin;
    size_t left = input_.end - input_.begin;
    const bool stopped = iconv(converter_, &in, &left, &out, &room) == static_cast<size_t>(-1);
    const int error = errno;
    input_.begin = static_cast<size_t>(in - input_.buffer.data());
    if (stopped && error == EILSEQ) {
      throw Invalid({into.data(), static_cast<size_t>(out - into.data())});
    }
    if (stopped && error == E2BIG) break;
    // All taken, or a sequence that goes on in bytes not read yet.
    need_more = true;
  }
  const std::string_view written(into.data(), static_cast<size_t>(out - into.data()));
  lines_ += static_cast<size_t>(std::count(written.begin(), written.end(), '\n'));
  return written.size();
}

ToolError Utf8Decoder::Invalid(std::string_view written) const {
  const size_t line =
      lines_ + static_cast<size_t>(std::count(written.begin(), written.end(), '\n'));
  return ToolError(name_ + ":" + std::to_string(line) + ": not valid " + encoding_);
}

}  // namespace taglines::tagtool
