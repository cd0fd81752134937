// Text into one of the machine's code pages: what the code page has is taken as it is, the rest
// put into its nearest letters (by a few rules of our own where a language's letter has a
// better likeness in the code page than glibc's, then by glibc's transliteration), and what has
// no likeness at all written as '?'. Also the conversion of other encodings to UTF-8 for
// import's input, as it is read. On Linux the conversions are glibc's iconv; on Windows tables
// made from it when the program is built (system_text.h), so that both give the same bytes.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/code_page.h"
#include "tools/tagtool/input.h"
#include "tools/tagtool/tool_error.h"

namespace taglines::tagtool {

// One text in a code page, with how many of its characters were not in the code page.
struct CodePageText {
  std::string bytes;
  size_t transliterated = 0;  // characters put into their nearest letters (one or more)
  size_t unknown = 0;         // characters with no likeness, written as '?'
};

class SystemCodePage;  // system_text.h
class SystemDecoder;

// A converter from UTF-8 to one code page; one per thread, as iconv's descriptors are.
class CodePageConverter {
 public:
  // Throws ToolError when the system has no converter for `page`.
  explicit CodePageConverter(machine::CodePage page);
  ~CodePageConverter();
  CodePageConverter(const CodePageConverter&) = delete;
  CodePageConverter& operator=(const CodePageConverter&) = delete;

  // `utf8` (valid UTF-8 without control characters) in the code page, free of control bytes.
  CodePageText Convert(std::string_view utf8);

 private:
  // Appends the code page's likeness of `character` (one UTF-8 character the code page lacks)
  // to `out`; false when there is none.
  bool AppendNearest(std::string_view character, std::string& out);

  std::unique_ptr<SystemCodePage> system_;
};

// The bytes of `source`, in the encoding iconv calls `encoding`, as UTF-8, converted a buffer at
// a time as they are read.
class Utf8Decoder : public ByteSource {
 public:
  // Throws ToolError for an encoding the system does not know; `name` is the input's, for
  // messages.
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
  std::unique_ptr<SystemDecoder> system_;
  HeldBytes input_;
  bool flushed_ = false;
  size_t lines_ = 1;  // the line the next byte written is on
};

}  // namespace taglines::tagtool
