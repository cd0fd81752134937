// Writes code_page_tables.h's tables as C++ to standard output: each of the machine's code pages
// through this build's SystemCodePage (iconv, with our likenesses left to the shared
// converter), each character past ASCII up to the end of Unicode's first two planes, the
// characters that every code page writes alike once; and the single-byte encodings that
// import's --encoding is most asked for, byte by byte.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// What a code page writes for a character: whether it is its own, and the bytes.
using Written = std::pair<bool, std::string>;
using CodePageCharacters = std::map<char32_t, Written>;

CodePageCharacters ReadCodePage(machine::CodePage page) {
  const std::unique_ptr<SystemCodePage> converter = SystemCodePage::Open(page);
  CodePageCharacters characters;
  for (char32_t c = 0x80; c <= kLastCharacter; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;  // surrogates are no characters
    std::string utf8;
    machine::AppendUtf8(c, utf8);
    std::string_view in = utf8;
    std::string out;
    const bool exact = converter->AppendExact(in, out);
    if (!exact) {
      out.clear();
      if (!converter->AppendTransliterated(utf8, out)) continue;
    }
    characters.emplace(c, Written{exact, out});
  }
  return characters;
}

// The bytes of every entry, one after another, each run of bytes kept once.
class BytePool {
 public:
  // Where `bytes` are in the pool.
  size_t Offset(const std::string& bytes) {
    const auto [at, added] = offsets_.emplace(bytes, pool_.size());
    if (added) pool_ += bytes;
    return at->second;
  }
  const std::string& Bytes() const { return pool_; }

 private:
  std::map<std::string, size_t> offsets_;
  std::string pool_;
};

void WriteCharacters(const char* name, const CodePageCharacters& characters, BytePool& pool) {
  std::printf("const Character %s[] = {\n", name);
  for (const auto& [c, written] : characters) {
    std::printf("    {0x%05X, %zu, %zu, %s},\n", static_cast<unsigned>(c),
                pool.Offset(written.second), written.second.size(),
                written.first ? "true" : "false");
  }
  std::printf("};\n");
}

void WriteBytes(const std::string& bytes) {
  std::printf("constexpr char kPool[] =");
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i % 32 == 0) std::printf("\n    \"");
    std::printf("\\x%02X", static_cast<unsigned char>(bytes[i]));
    if (i % 32 == 31 || i + 1 == bytes.size()) std::printf("\"");
  }
  std::printf(";\n");
}

// False when the encoding has a character the table cannot hold.
bool WriteEncoding(const char* name, int index) {
  std::unique_ptr<SystemDecoder> decoder;
  try {
    decoder = SystemDecoder::Open(name);
  } catch (const std::exception&) {
    return true;  // this iconv lacks it; the tables do too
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
    if (decoded && character >= 0xFFFF) {
      std::fprintf(stderr, "taglines_code_page_tables: %s has U+%X, past the first plane\n", name,
                   static_cast<unsigned>(character));
      return false;
    }
    std::printf("    0x%X,\n", decoded ? static_cast<unsigned>(character) : 0xFFFFu);
  }
  std::printf("}}};\n");
  return true;
}

}  // namespace

int main() {
  std::vector<CodePageCharacters> pages;
  for (const machine::CodePage page : machine::kCodePages) pages.push_back(ReadCodePage(page));
  // A character is shared when every code page writes it, and alike; each page keeps the rest.
  CodePageCharacters shared = pages.front();
  std::erase_if(shared, [&pages](const auto& entry) {
    for (const CodePageCharacters& page : pages) {
      const auto found = page.find(entry.first);
      if (found == page.end() || found->second != entry.second) return true;
    }
    return false;
  });
  for (CodePageCharacters& page : pages) {
    std::erase_if(page, [&shared](const auto& entry) { return shared.contains(entry.first); });
  }

  std::printf(
      "// Written by taglines_code_page_tables from glibc's iconv; see code_page_tables.h.\n"
      "#include \"tools/tagtool/code_page_tables.h\"\n\n"
      "namespace taglines::tagtool::tables {\nnamespace {\n\n");
  BytePool pool;
  WriteCharacters("kSharedCharacters", shared, pool);
  for (size_t i = 0; i < pages.size(); ++i) {
    const std::string name =
        "kCp" + std::to_string(machine::CodePageNumber(machine::kCodePages[i]));
    WriteCharacters(name.c_str(), pages[i], pool);
  }
  if (pool.Bytes().size() > UINT16_MAX) {
    std::fprintf(stderr,
                 "taglines_code_page_tables: %zu bytes of likenesses, past 16-bit offsets\n",
                 pool.Bytes().size());
    return 1;
  }
  WriteBytes(pool.Bytes());
  int index = 0;
  for (const char* name : kEncodings) {
    if (!WriteEncoding(name, index++)) return 1;
  }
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
      "const std::string_view kBytes(kPool, sizeof kPool - 1);\n"
      "const std::span<const Character> kShared = kSharedCharacters;\n"
      "const std::span<const CodePageTable> kCodePageTables = kCodePages;\n"
      "const std::span<const EncodingTable> kEncodingTables = kEncodings;\n\n"
      "}  // namespace taglines::tagtool::tables\n");
  return std::fflush(stdout) == 0 ? 0 : 1;
}
