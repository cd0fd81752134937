// A text goes through the code page's exact conversion first, so that whatever the code page
// has stays itself; only a character it stops at goes, alone, through our own likenesses and
// then through the system's transliteration, which is how each character is counted as
// transliterated or as unknown. Another encoding is decoded a buffer at a time, a sequence cut
// by a buffer's end carried over to the next, and the lines written so far counted for the
// message that names a bad one.
#include "tools/tagtool/transliterate.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/machine/utf8.h"
#include "tools/tagtool/system_text.h"
#include "tools/tagtool/tool_error.h"

namespace taglines::tagtool {

namespace {

// What the decoder reads from its source at a time.
constexpr size_t kDecodeBytes = 64 * 1024;

// Letters whose likeness in a code page that lacks them is another letter of the same language,
// where glibc's rules drop the mark altogether or know none: Romanian's comma below is written
// with a cedilla in 852, as it was before Unicode told them apart; Greek's iota and upsilon with
// dialytika and tonos keep their dialytika in 737; Ukrainian's ghe with upturn is a plain ghe in
// the other Cyrillic code pages. Each is taken only where the code page has the likeness.
struct Likeness {
  char32_t character;
  char32_t likeness;
};
constexpr std::array<Likeness, 8> kLikenesses = {{
    {U'\u0218', U'\u015E'},  // Ș as Ş
    {U'\u0219', U'\u015F'},  // ș as ş
    {U'\u021A', U'\u0162'},  // Ț as Ţ
    {U'\u021B', U'\u0163'},  // ț as ţ
    {U'\u0390', U'\u03CA'},  // ΐ as ϊ
    {U'\u03B0', U'\u03CB'},  // ΰ as ϋ
    {U'\u0490', U'\u0413'},  // Ґ as Г
    {U'\u0491', U'\u0433'},  // ґ as г
}};

// The length of the UTF-8 sequence that starts with `lead`.
size_t SequenceLength(char lead) {
  const auto byte = static_cast<unsigned char>(lead);
  if (byte < 0x80) return 1;
  if (byte < 0xE0) return 2;
  if (byte < 0xF0) return 3;
  return 4;
}

}  // namespace

CodePageConverter::CodePageConverter(machine::CodePage page)
    : system_(SystemCodePage::Open(page)) {}

CodePageConverter::~CodePageConverter() = default;

CodePageText CodePageConverter::Convert(std::string_view utf8) {
  CodePageText text;
  text.bytes.reserve(utf8.size());
  while (!system_->AppendExact(utf8, text.bytes)) {
    const std::string_view character = utf8.substr(0, SequenceLength(utf8[0]));
    utf8.remove_prefix(character.size());
    if (!AppendNearest(character, text.bytes)) {
      text.bytes += '?';
      ++text.unknown;
      continue;
    }
    ++text.transliterated;
  }
  return text;
}

bool CodePageConverter::AppendNearest(std::string_view character, std::string& out) {
  char32_t code_point = 0;
  machine::DecodeUtf8(character, code_point);
  const auto* rule =
      std::find_if(kLikenesses.begin(), kLikenesses.end(),
                   [code_point](const Likeness& l) { return l.character == code_point; });
  if (rule != kLikenesses.end()) {
    std::string likeness;
    machine::AppendUtf8(rule->likeness, likeness);
    std::string_view in = likeness;
    std::string written;
    if (system_->AppendExact(in, written)) {
      out += written;
      return true;
    }
  }
  std::string nearest;
  if (!system_->AppendTransliterated(character, nearest)) return false;
  // A rule never yields a control byte today; one would break the collection's lines.
  std::erase_if(nearest, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
  out += nearest;
  return true;
}

Utf8Decoder::Utf8Decoder(ByteSource& source, const std::string& encoding, std::string name)
    : source_(source),
      encoding_(encoding),
      name_(std::move(name)),
      system_(SystemDecoder::Open(encoding)),
      input_(kDecodeBytes) {}

Utf8Decoder::~Utf8Decoder() = default;

size_t Utf8Decoder::Read(std::span<char> into) {
  char* out = into.data();
  size_t room = into.size();
  bool need_more = input_.begin == input_.end;
  while (out == into.data()) {
    if (need_more && !input_.Refill(source_)) {
      if (input_.begin != input_.end)
        throw Invalid({into.data(), static_cast<size_t>(out - into.data())});
      if (!flushed_) system_->Finish(out, room);
      flushed_ = true;
      break;
    }
    const char* in = input_.buffer.data() + input_.begin;
    size_t left = input_.end - input_.begin;
    const SystemDecoder::Stop stop = system_->Decode(in, left, out, room);
    input_.begin = static_cast<size_t>(in - input_.buffer.data());
    if (stop == SystemDecoder::Stop::Invalid) {
      throw Invalid({into.data(), static_cast<size_t>(out - into.data())});
    }
    if (stop == SystemDecoder::Stop::Full) break;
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
