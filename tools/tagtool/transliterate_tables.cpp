// The conversions from tables written from glibc's iconv (code_page_tables.h), for Windows and
// the browser: ASCII is every code page's own; a character past it is looked up by binary
// search. An encoding to decode is UTF-8 itself or one of the single-byte encodings of the
// tables, found by the names iconv knows them by (and the usual others: latin1, windows-1252,
// ibm437); a multi-byte one such as UTF-16 is not among them.
#include <algorithm>
#include <cctype>
#include <string>

#include "platform/machine/utf8.h"
#include "tools/tagtool/code_page_tables.h"
#include "tools/tagtool/system_text.h"
#include "tools/tagtool/tool_error.h"

namespace taglines::tagtool {

namespace {

// The table's entry for `character`; null when it has none.
const tables::Character* FindIn(std::span<const tables::Character> characters, char32_t character) {
  const auto found = std::lower_bound(
      characters.begin(), characters.end(), character,
      [](const tables::Character& entry, char32_t wanted) { return entry.character < wanted; });
  return found != characters.end() && found->character == character ? &*found : nullptr;
}

std::string_view BytesOf(const tables::Character& entry) {
  return tables::kBytes.substr(entry.offset, entry.size);
}

class TableCodePage final : public SystemCodePage {
 public:
  explicit TableCodePage(std::span<const tables::Character> own) : own_(own) {}

  bool AppendExact(std::string_view& in, std::string& out) override {
    while (!in.empty()) {
      char32_t character = 0;
      const size_t length = std::max<size_t>(machine::DecodeUtf8(in, character), 1);
      if (character < 0x80) {
        out += static_cast<char>(character);
      } else {
        const tables::Character* entry = Find(character);
        if (entry == nullptr || !entry->exact) return false;
        out += BytesOf(*entry);
      }
      in.remove_prefix(length);
    }
    return true;
  }

  bool AppendTransliterated(std::string_view character, std::string& out) override {
    char32_t code_point = 0;
    machine::DecodeUtf8(character, code_point);
    const tables::Character* entry = Find(code_point);
    if (entry == nullptr || entry->exact) return false;
    out += BytesOf(*entry);
    return true;
  }

 private:
  const tables::Character* Find(char32_t character) const {
    const tables::Character* own = FindIn(own_, character);
    return own != nullptr ? own : FindIn(tables::kShared, character);
  }

  std::span<const tables::Character> own_;
};

// UTF-8 checked, as iconv's UTF-8 to UTF-8 does: whole sequences copied, a cut one at the end
// left for the next bytes.
class Utf8Checker final : public SystemDecoder {
 public:
  Stop Decode(const char*& in, size_t& left, char*& out, size_t& room) override {
    while (left > 0) {
      const auto lead = static_cast<unsigned char>(*in);
      const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      // Cut off here: the rest comes with the next bytes, or the reader finds it missing.
      if (left < length) return Stop::Done;
      char32_t character = 0;
      if (machine::DecodeUtf8(std::string_view(in, length), character) != length) {
        return Stop::Invalid;
      }
      if (room < length) return Stop::Full;
      std::copy_n(in, length, out);
      in += length;
      left -= length;
      out += length;
      room -= length;
    }
    return Stop::Done;
  }
  void Finish(char*&, size_t&) override {}
};

class SingleByteDecoder final : public SystemDecoder {
 public:
  explicit SingleByteDecoder(const tables::EncodingTable& table) : table_(table) {}

  Stop Decode(const char*& in, size_t& left, char*& out, size_t& room) override {
    while (left > 0) {
      const char32_t character = table_.characters[static_cast<unsigned char>(*in)];
      if (character == tables::kNotInEncoding) return Stop::Invalid;
      std::string utf8;
      machine::AppendUtf8(character, utf8);
      if (room < utf8.size()) return Stop::Full;
      out = std::copy(utf8.begin(), utf8.end(), out);
      room -= utf8.size();
      ++in;
      --left;
    }
    return Stop::Done;
  }
  void Finish(char*&, size_t&) override {}

 private:
  const tables::EncodingTable& table_;
};

// Whether `asked` (in upper case) names the table `name`, as it is or by the usual other names
// of the same.
bool Names(std::string_view asked, std::string_view name) {
  if (asked == name) return true;
  const auto same_after = [asked, name](std::string_view asked_prefix, std::string_view prefix) {
    return asked.starts_with(asked_prefix) && name.starts_with(prefix) &&
           asked.substr(asked_prefix.size()) == name.substr(prefix.size());
  };
  return same_after("WINDOWS-", "CP") || same_after("IBM", "CP") ||
         same_after("ISO8859-", "ISO-8859-") || same_after("ISO_8859-", "ISO-8859-") ||
         ((asked == "LATIN1" || asked == "L1") && name == "ISO-8859-1");
}

}  // namespace

std::unique_ptr<SystemCodePage> SystemCodePage::Open(machine::CodePage page) {
  const unsigned number = machine::CodePageNumber(page);
  for (const tables::CodePageTable& table : tables::kCodePageTables) {
    if (table.number == number) return std::make_unique<TableCodePage>(table.own);
  }
  throw ToolError("no table for code page " + std::to_string(number));
}

std::unique_ptr<SystemDecoder> SystemDecoder::Open(const std::string& encoding) {
  std::string asked;
  for (const char c : encoding)
    asked += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (Names(asked, "UTF-8") || asked == "UTF8") return std::make_unique<Utf8Checker>();
  for (const tables::EncodingTable& table : tables::kEncodingTables) {
    if (Names(asked, table.name)) return std::make_unique<SingleByteDecoder>(table);
  }
  std::string known = "UTF-8";
  for (const tables::EncodingTable& table : tables::kEncodingTables) {
    known += ", ";
    known += table.name;
  }
  throw ToolError("unknown encoding '" + encoding + "' (here: " + known + ")");
}

}  // namespace taglines::tagtool
