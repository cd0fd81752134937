// Text into code page 437 through glibc's iconv: what the code page has is taken as it is, the
// rest put into its nearest letters by iconv's transliteration, and what has no likeness at
// all written as '?'. Also the conversion of other encodings to UTF-8 for import's input.
#pragma once

#include <iconv.h>

#include <cstddef>
#include <string>
#include <string_view>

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

// `bytes`, in the encoding iconv calls `encoding`, as UTF-8. Throws ToolError for an encoding
// iconv does not know, and "`name`:LINE: ..." for bytes that are not of that encoding.
std::string ConvertToUtf8(std::string_view bytes, const std::string& encoding,
                          const std::string& name);

}  // namespace taglines::tagtool
