// Text into code page 437 through glibc's iconv: what the code page has is taken as it is, the
// rest put into its nearest letters by iconv's transliteration, and what has no likeness at
// all written as '?'. Also the conversion of other encodings to UTF-8 for import's input, as it
// is read, and which codes of the code page are letters and digits.
#pragma once

#include <iconv.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/tagtool/input.h"
#include "tools/tagtool/tool_error.h"

namespace taglines::tagtool {

// One text in code page 437, with how many of its characters were not in the code page.
struct Cp437Text {
  std::string bytes;
  size_t transliterated = 0;  // characters put into their nearest letters (one or more)
  size_t unknown = 0;         // characters with no likeness, written as '?'
};

// A converter from UTF-8 to code page 437; one per thread, as iconv's descriptors are.
class Cp437Converter {
 public:
  // Throws ToolError when the system's iconv has no code page 437.
  Cp437Converter();
  ~Cp437Converter();
  Cp437Converter(const Cp437Converter&) = delete;
  Cp437Converter& operator=(const Cp437Converter&) = delete;

  // `utf8` (valid UTF-8 without control characters) in code page 437, free of control bytes.
  Cp437Text Convert(std::string_view utf8);

 private:
  iconv_t exact_;
  iconv_t nearest_;
};

// Whether `cp437` holds a letter or a digit, of any script the code page has: a text of only
// '?', spaces, punctuation, symbols and box drawing says nothing a reader can make out.
bool HoldsLetterOrDigit(std::string_view cp437);

// The bytes of `source`, in the encoding iconv calls `encoding`, as UTF-8, converted a buffer at
// a time as they are read.
class Utf8Decoder : public ByteSource {
 public:
  // Throws ToolError for an encoding iconv does not know; `name` is the input's, for messages.
  Utf8Decoder(ByteSource& source, const std::string& encoding, std::string name);
  ~Utf8Decoder() override;
  Utf8Decoder(const Utf8Decoder&) = delete;
  Utf8Decoder& operator=(const Utf8Decoder&) = delete;

  // As ByteSource::Read, for an `into` of at least 16 bytes; throws ToolError "`name`:LINE: not
  // valid ENCODING" for bytes that are not of the encoding, a sequence cut off by the end too.
  size_t Read(std::span<char> into) override;

 private:
  ToolError Invalid(std::string_view written) const;

  ByteSource& source_;
  std::string encoding_;
  std::string name_;
  iconv_t converter_;
  HeldBytes input_;
  bool flushed_ = false;
  size_t lines_ = 1;  // the line the next byte written is on
};

}  // namespace taglines::tagtool
