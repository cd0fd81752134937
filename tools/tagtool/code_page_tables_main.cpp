// Writes code_page_tables.h's tables as C++ to standard output: each of the machine's code pages
// through this build's SystemCodePage (iconv, with our likenesses left to the shared
// converter), each character past ASCII up to the end of Unicode's first two planes, and the
// single-byte encodings that import's --encoding is most asked for, byte by byte.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "platform/machine/code_page.h"
#include "platform/machine/utf8.h"
#include "tools/tagtool/system_text.h"

namespace {

using taglines::tagtool::SystemCodePage;
using taglines::tagtool::SystemDecoder;

constexpr char32_t kLastCharacter = 0x1FFFF;
constexpr const char* kEncodings[] = {
    "ISO-8859-1",  "ISO-8859-2",  "ISO-8859-3",  "ISO-8859-4",  "ISO-8859-5",  "ISO-8859-6",
    "ISO-8859-7",  "ISO-8859-8",  "ISO-8859-9",  "ISO-8859-10", "ISO-8859-11", "ISO-8859-13",
    "ISO-8859-14", "ISO-8859-15", "ISO-8859-16", "CP1250",      "CP1251",      "CP1252",
    "CP1253",      "CP1254",      "CP1255",      "CP1256",      "CP1257",      "CP1258",
    "CP437",       "CP737",       "CP850",       "CP852",       "CP855",       "CP857",
    "CP866",       "CP1125",      "KOI8-R",      "KOI8-U",      "MACINTOSH",
};

std::string Literal(std::string_view bytes) {
  std::string out = "{\"";
  for (const char byte : bytes) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(byte));
    out += escaped;
  }
  return out + "\", " + std::to_string(bytes.size()) + "}";
}

void WriteCodePage(machine::CodePage page) {
  const std::unique_ptr<SystemCodePage> converter = SystemCodePage::Open(page);
  const unsigned number = machine::CodePageNumber(page);
  std::printf("const Character kCp%u[] = {\n", number);
  for (char32_t c = 0x80; c <= kLastCharacter; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;  // surrogates are no characters
    std::string utf8;
    machine::AppendUtf8(c, utf8);
    std::string_view in = utf8;
    std::string out;
    bool exact = converter->AppendExact(in, out);
    if (!exact) {
      out.clear();
      if (!converter->AppendTransliterated(utf8, out)) continue;
    }
    std::printf("    {0x%05X, %s, %s},\n", static_cast<unsigned>(c), exact ? "true" : "false",
                Literal(out).c_str());
  }
  std::printf("};\n");
}

void WriteEncoding(const char* name, int index) {
  std::unique_ptr<SystemDecoder> decoder;
  try {
    decoder = SystemDecoder::Open(name);
  } catch (const std::exception&) {
    return;  // this iconv lacks it; the tables do too
  }
  std::printf("const EncodingTable kEncoding%d{\"%s\", {{\n", index, name);
  for (int byte = 0; byte < 256; ++byte) {
    const char in_byte = static_cast<char>(byte);
    const char* in = &in_byte;
    size_t left = 1;
    char out[8];
    char* at = out;
    size_t room = sizeof out;
    const SystemDecoder::Stop stop = decoder->Decode(in, left, at, room);
    char32_t character = 0;
    const bool decoded =
        stop == SystemDecoder::Stop::Done && left == 0 && at != out &&
        machine::DecodeUtf8(std::string_view(out, static_cast<size_t>(at - out)), character) > 0;
    std::printf("    0x%X,\n", decoded ? static_cast<unsigned>(character) : 0xFFFFFFFFu);
  }
  std::printf("}}};\n");
}

}  // namespace

int main() {
  std::printf(
      "// Written by taglines_code_page_tables from glibc's iconv; see code_page_tables.h.\n"
      "#include \"tools/tagtool/code_page_tables.h\"\n\n"
      "namespace taglines::tagtool::tables {\nnamespace {\n\n");
  for (const machine::CodePage page : machine::kCodePages) WriteCodePage(page);
  int index = 0;
  for (const char* name : kEncodings) WriteEncoding(name, index++);
  std::printf("\nconst CodePageTable kCodePages[] = {\n");
  for (const machine::CodePage page : machine::kCodePages) {
    const unsigned number = machine::CodePageNumber(page);
    std::printf("    {%u, kCp%u},\n", number, number);
  }
  std::printf("};\nconst EncodingTable kEncodings[] = {\n");
  index = 0;
  for (const char* name : kEncodings) {
    try {
      SystemDecoder::Open(name);
      std::printf("    kEncoding%d,\n", index);
    } catch (const std::exception&) {
    }
    ++index;
  }
  std::printf(
      "};\n\n}  // namespace\n\n"
      "const std::span<const CodePageTable> kCodePageTables = kCodePages;\n"
      "const std::span<const EncodingTable> kEncodingTables = kEncodings;\n\n"
      "}  // namespace taglines::tagtool::tables\n");
  return std::fflush(stdout) == 0 ? 0 : 1;
}
