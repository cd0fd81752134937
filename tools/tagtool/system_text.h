// The conversions behind transliterate.h, one file of each system's: glibc's iconv on Linux
// (transliterate_iconv.cpp); on Windows and in the browser tables that a program of the Linux
// build writes from that same iconv when the cross build runs (transliterate_tables.cpp,
// code_page_tables.h).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/machine/code_page.h"

namespace taglines::tagtool {

class SystemCodePage {
 public:
  // The converter to `page`; throws ToolError when the system has none.
  static std::unique_ptr<SystemCodePage> Open(machine::CodePage page);
  virtual ~SystemCodePage() = default;

  // Appends `in` (UTF-8) in the code page while it has each character as it is; false, with
  // `in` starting at the first character it lacks, when it stops there.
  virtual bool AppendExact(std::string_view& in, std::string& out) = 0;
  // Appends the system's transliteration of `character` (one UTF-8 character the code page
  // lacks); false when it has none.
  virtual bool AppendTransliterated(std::string_view character, std::string& out) = 0;
};

class SystemDecoder {
 public:
  // The decoder from `encoding` to UTF-8; throws ToolError for one the system does not know.
  static std::unique_ptr<SystemDecoder> Open(const std::string& encoding);
  virtual ~SystemDecoder() = default;

  enum class Stop { Done, Invalid, Full };
  // Converts the `left` bytes at `in` into the `room` bytes at `out`, moving all four on: Done
  // when all is taken (or a sequence cut off at the end waits for the rest), Invalid at bytes
  // that are not of the encoding, Full when the room is used up.
  virtual Stop Decode(const char*& in, size_t& left, char*& out, size_t& room) = 0;
  // Writes what puts the output back in its first state, at the end of the input.
  virtual void Finish(char*& out, size_t& room) = 0;
};

}  // namespace taglines::tagtool
