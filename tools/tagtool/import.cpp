// tagtool import: each input is read line by line (LF or CR LF), its overstrike with backspaces
// made what it printed, checked as UTF-8, its tabs made spaces and other control characters
// dropped; a line (text) or an entry's lines joined by single spaces (fortune) make a saying,
// trimmed of spaces at both ends. Blank sayings are not sayings; sayings longer than a slot are
// left out or cut, and those with no letter or digit in the collection's code page left out.
// Past the table's size a seeded draw keeps some, in their order, or the import fails at the
// first saying too many, since the programs would not show the rest.
//
// The cheap work comes first: what a saying is to become is told from its characters where
// they decide it (ASCII is itself in every code page, so a saying of more than 80 ASCII
// characters other than spaces is long whatever the rest becomes), and only a saying that the
// draw keeps, or whose fate its characters leave open, goes through iconv (transliterate.h).
#include "tools/tagtool/import.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>

#include "platform/machine/control_bytes.h"
#include "platform/machine/utf8.h"
#include "programs/quotes/quotes.h"
#include "tools/common/whole_file.h"
#include "tools/tagtool/code_page_letters.h"
#include "tools/tagtool/tool_error.h"
#include "tools/tagtool/transliterate.h"

namespace taglines::tagtool {

namespace {

constexpr size_t kMaxSayings = MaxQuotes;
constexpr size_t kMaxLength = MaxQuoteLength;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// What makes a folder and those it is in. (The mkdir of cmd and PowerShell makes them all.)
#ifdef _WIN32
constexpr const char* kMakeFolders = "mkdir";
#else
constexpr const char* kMakeFolders = "mkdir -p";
#endif

// Eight bytes at a time, for the plain ASCII that most lines are.
constexpr uint64_t kOnes = 0x0101010101010101;
constexpr uint64_t kHighBits = 0x8080808080808080;
constexpr uint64_t kSpaces = 0x2020202020202020;

std::string_view TrimEnd(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return TrimEnd(text);
}

// Input that is not UTF-8 is most often in an older 8-bit encoding, which --encoding reads.
ToolError NotUtf8(const std::string& name, size_t line) {
  return ToolError(name + ":" + std::to_string(line) +
                   ": not valid UTF-8 (--encoding names another, such as --encoding latin1)");
}

bool IsAsciiLetterOrDigit(unsigned char byte) {
  return (byte >= '0' && byte <= '9') || ((byte | 0x20u) >= 'a' && (byte | 0x20u) <= 'z');
}

// 0x80 in the place of each zero byte of `word`, 0 elsewhere (exactly: no borrow runs over).
uint64_t ZeroBytes(uint64_t word) {
  return ~(((word & ~kHighBits) + ~kHighBits) | word | ~kHighBits);
}

// Whether all eight bytes of `word` are printable ASCII, 0x20 to 0x7E.
bool IsPrintableAscii(uint64_t word) {
  return (word & kHighBits) == 0 && ((word + 0x6060606060606060) & kHighBits) == kHighBits &&
         ((word + kOnes) & kHighBits) == 0;
}

// What a saying's characters tell of what it becomes in the code page without converting it.
struct TextStats {
  size_t solid = 0;              // ASCII characters other than spaces: each stays one byte
  bool non_ascii = false;        // without any, the saying is in the code page as it is
  bool letter_or_digit = false;  // an ASCII letter or digit, which stays one too

  void Add(const TextStats& more) {
    solid += more.solid;
    non_ascii = non_ascii || more.non_ascii;
    letter_or_digit = letter_or_digit || more.letter_or_digit;
  }
};

// `line` (UTF-8, without its line end; line `number` of input `name`) with tabs made spaces and
// the other control characters, C0, DEL and C1, dropped: none may reach the collection, where a
// CR or a Ctrl-Z would end more than the saying. Returns `line` itself when nothing changes,
// else the cleaned text in `scratch` (as long as `line` at least); adds to `stats`. Throws for
// bytes that are not UTF-8.
std::string_view CleanLine(std::string_view line, char* scratch, const std::string& name,
                           size_t number, TextStats& stats) {
  const char* in = line.data();
  char* out = nullptr;  // set once the clean text differs from the line
  size_t at = 0;
  const auto keep = [&](size_t count) {
    if (out != nullptr) out = std::copy_n(in + at, count, out);
    at += count;
  };
  const auto change = [&] {
    if (out == nullptr) out = std::copy_n(in, at, scratch);
  };
  while (at < line.size()) {
    uint64_t word;
    if (line.size() - at >= sizeof word) {
      std::memcpy(&word, in + at, sizeof word);
      if (IsPrintableAscii(word)) {
        stats.solid += sizeof word - static_cast<size_t>(std::popcount(ZeroBytes(word ^ kSpaces)));
        if (!stats.letter_or_digit) {
          stats.letter_or_digit = std::any_of(in + at, in + at + sizeof word, [](char c) {
            return IsAsciiLetterOrDigit(static_cast<uint8_t>(c));
          });
        }
        keep(sizeof word);
        continue;
      }
    }
    const auto lead = static_cast<unsigned char>(in[at]);
    if (lead < 0x80) {
      if (lead >= 0x20 && lead != 0x7F) {
        stats.solid += lead != ' ' ? 1 : 0;
        stats.letter_or_digit = stats.letter_or_digit || IsAsciiLetterOrDigit(lead);
        keep(1);
        continue;
      }
      change();
      if (lead == '\t') *out++ = ' ';
      ++at;
      continue;
    }
    char32_t code = 0;
    const size_t length = machine::DecodeUtf8(line.substr(at), code);
    if (length == 0) throw NotUtf8(name, number);
    stats.non_ascii = true;
    if (code > 0x9F) {
      keep(length);
    } else {
      change();
      at += length;
    }
  }
  return out == nullptr ? line : std::string_view(scratch, static_cast<size_t>(out - scratch));
}

// `line` (line `number` of input `name`, which holds a BS) as a printer or terminal showed its
// overstrike: after n backspaces the next n characters are printed over the n before them, and
// of two characters in one place what shows is the one an underscore underlines (whichever of
// them came first), one struck over itself (bold), or else the later one. The text is joined in
// `out` from its characters, `pieces`. Throws for bytes that are not UTF-8, which the joining
// could make look whole.
std::string_view Overstruck(std::string_view line, const std::string& name, size_t number,
                            std::vector<std::string_view>& pieces, std::string& out) {
  pieces.clear();
  size_t back = 0;  // places the print head stands behind the last character
  while (!line.empty()) {
    if (static_cast<uint8_t>(line.front()) == Backspace) {
      line.remove_prefix(1);
      if (back < pieces.size()) ++back;
      continue;
    }
    char32_t code = 0;
    const size_t length = machine::DecodeUtf8(line, code);
    if (length == 0) throw NotUtf8(name, number);
    const std::string_view character = line.substr(0, length);
    line.remove_prefix(length);
    if (back == 0) {
      pieces.push_back(character);
    } else {
      std::string_view& struck = pieces[pieces.size() - back--];
      if (character != "_") struck = character;
    }
  }
  out.clear();
  for (const std::string_view piece : pieces) out += piece;
  return out;
}

// `head`, the first bytes of a longer line, without a UTF-8 sequence its cut left unfinished.
std::string_view WholeCharacters(std::string_view head) {
  for (size_t back = 1; back <= 3 && back <= head.size(); ++back) {
    const auto byte = static_cast<unsigned char>(head[head.size() - back]);
    if ((byte & 0xC0u) == 0x80u) continue;
    const size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    if (length > back) head.remove_suffix(back);
    break;
  }
  return head;
}

// A number in 0..bound-1 (bound > 0), each equally likely, from the generator's raw output,
// which the standard fixes for every library (its distributions it does not).
uint64_t Below(std::mt19937_64& generator, uint64_t bound) {
  const uint64_t reject_below = (0 - bound) % bound;  // 2^64 mod bound
  for (;;) {
    const uint64_t draw = generator();
    if (draw >= reject_below) return draw % bound;
  }
}

// A saying as the collection holds it.
struct Kept {
  size_t order = 0;   // among the sayings that could be kept, from 1
  std::string bytes;  // in the collection's code page
  bool transliterated = false;
  bool cut = false;
  size_t unknown = 0;
};

// The lines of a fortune entry so far, joined, up to kMaxLineBytes.
struct Entry {
  std::string text;
  TextStats stats;
  bool overlong = false;  // it went on past what is held
  size_t first_line = 0;
};

std::string Plural(size_t count, const std::string& singular, const std::string& plural) {
  return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

// The inputs as the summary names them: their file names, or how many there are.
std::string Sources(const std::vector<std::string>& names) {
  if (names.empty()) return "standard input";
  if (names.size() > 3) return std::to_string(names.size()) + " files";
  std::string sources;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) sources += i + 1 == names.size() ? " and " : ", ";
    const std::string base = std::filesystem::path(names[i]).filename().string();
    sources += base.empty() ? names[i] : base;
  }
  return sources;
}

tools::ExistingFile ExistingFileFor(bool replace) {
  return replace ? tools::ExistingFile::Replace : tools::ExistingFile::Refuse;
}

// Runs `write`, a call of the whole-file writer, with its refusals as ToolErrors: a file that
// is there with what replaces it.
template <typename Write>
void WithToolErrors(Write write) {
  try {
    write();
  } catch (const tools::FileExistsError& exists) {
    throw ToolError(std::string(exists.what()) + " (--force replaces it)");
  } catch (const std::runtime_error& error) {
    throw ToolError(error.what());
  }
}

// Items joined by ", ".
std::string List(const std::vector<std::string>& items) {
  std::string list;
  for (const std::string& item : items) list += (list.empty() ? "" : ", ") + item;
  return list;
}

}  // namespace

// Tells each saying's fate, counts it, and keeps in the code page those the draw keeps: with a
// pick, a reservoir of that many (each saying that could be kept takes a place with the chance
// of the places over the sayings so far, which leaves every choice of them equally likely);
// without one, all, up to the table's size.
class Importer::Collector {
 public:
  explicit Collector(const ImportOptions& options)
      : options_(options),
        places_(options.pick != 0 ? options.pick : kMaxSayings),
        generator_(options.seed),
        converter_(options.code_page),
        scratch_(kMaxLineBytes) {
    entry_.text.reserve(kMaxLineBytes);
  }

  // Every saying of the UTF-8 `source`, the input called `name`.
  void Read(const std::string& name, ByteSource& source) {
    LineReader lines(source);
    InputLine line;
    for (size_t number = 1; lines.Next(line); ++number) {
      std::string_view bytes = line.bytes;
      if (number == 1 && bytes.starts_with(kByteOrderMark))
        bytes.remove_prefix(kByteOrderMark.size());
      if (line.overlong) {
        bytes = WholeCharacters(bytes);
      } else if (bytes.ends_with('\r')) {
        bytes.remove_suffix(1);
      }
      if (bytes.find(static_cast<char>(Backspace)) != std::string_view::npos) {
        bytes = Overstruck(bytes, name, number, overstrike_pieces_, overstruck_);
      }
      TextStats stats;
      const std::string_view clean = CleanLine(bytes, scratch_.data(), name, number, stats);
      if (options_.format == ImportFormat::Text) {
        Add(clean, stats, line.overlong, name, number);
        continue;
      }
      const std::string_view trimmed = Trim(clean);
      if (trimmed == "%") {
        AddEntry(name);
      } else if (!trimmed.empty()) {
        AppendToEntry(trimmed, stats, line.overlong, number);
      }
    }
    AddEntry(name);
  }

  ImportResult Finish() {
    std::sort(kept_.begin(), kept_.end(),
              [](const Kept& a, const Kept& b) { return a.order < b.order; });
    ImportResult result;
    result.counts = counts_;
    result.counts.not_picked = candidates_ - kept_.size();
    for (Kept& saying : kept_) {
      result.collection += saying.bytes;
      result.collection += "\r\n";
      result.counts.transliterated += saying.transliterated ? 1 : 0;
      result.counts.long_cut += saying.cut ? 1 : 0;
      result.counts.unknown += saying.unknown;
      result.sayings.push_back(std::move(saying.bytes));
    }
    result.counts.written = result.sayings.size();
    return result;
  }

 private:
  void AppendToEntry(std::string_view line, const TextStats& stats, bool overlong, size_t number) {
    if (entry_.text.empty()) entry_.first_line = number;
    entry_.stats.Add(stats);
    const size_t separator = entry_.text.empty() ? 0 : 1;
    if (entry_.overlong || entry_.text.size() + separator + line.size() > kMaxLineBytes) {
      entry_.overlong = true;
      return;
    }
    if (separator != 0) entry_.text += ' ';
    entry_.text += line;
    entry_.overlong = overlong;
  }

  void AddEntry(const std::string& name) {
    Add(entry_.text, entry_.stats, entry_.overlong, name, entry_.first_line);
    // A fresh entry that keeps the text's room.
    std::string room = std::move(entry_.text);
    room.clear();
    entry_ = Entry();
    entry_.text = std::move(room);
  }

  // The saying `utf8` (clean, with `stats`), which starts on line `line` of input `name`;
  // `overlong` when it went on past what is held of it.
  void Add(std::string_view utf8, const TextStats& stats, bool overlong, const std::string& name,
           size_t line) {
    utf8 = Trim(utf8);
    if (utf8.empty()) return;
    const bool skip_long = options_.long_sayings == LongSayings::Skip;
    if (skip_long && (stats.solid > kMaxLength || (overlong && stats.solid > 0))) {
      ++counts_.read;
      ++counts_.long_skipped;
      return;
    }
    // ASCII is the code page's as it is; with an ASCII letter or digit, a saying that is cut to
    // size is kept, whatever the rest of it becomes. Anything else is told by converting it.
    std::optional<CodePageText> converted;
    std::string_view in_page = utf8;
    if (stats.non_ascii && (skip_long || !stats.letter_or_digit)) {
      converted = converter_.Convert(utf8);
      in_page = Trim(converted->bytes);
      if (in_page.empty()) return;  // only characters that transliterate to nothing
    }
    ++counts_.read;
    if (skip_long && (overlong || in_page.size() > kMaxLength)) {
      ++counts_.long_skipped;
      return;
    }
    if (!stats.letter_or_digit && !(converted && HoldsLetterOrDigit(in_page, options_.code_page))) {
      ++counts_.unshowable;
      return;
    }
    ++candidates_;
    if (options_.pick == 0 && candidates_ > kMaxSayings) {
      throw ToolError(name + ":" + std::to_string(line) + ": a saying past the " +
                      std::to_string(kMaxSayings) + " a collection holds (--pick " +
                      std::to_string(kMaxSayings) + " draws that many of them)");
    }
    Kept* place = Place();
    if (place == nullptr) return;
    if (stats.non_ascii && !converted) {
      converted = converter_.Convert(utf8);
      in_page = Trim(converted->bytes);
    }
    const bool cut = overlong || in_page.size() > kMaxLength;
    // The counts are of the whole saying, also of what was cut off.
    *place = {candidates_, std::string(cut ? TrimEnd(in_page.substr(0, kMaxLength)) : in_page),
              converted && converted->transliterated != 0, cut, converted ? converted->unknown : 0};
  }

  // The place the latest saying that could be kept takes, or none.
  Kept* Place() {
    if (kept_.size() < places_) return &kept_.emplace_back();
    const uint64_t place = Below(generator_, candidates_);
    return place < places_ ? &kept_[static_cast<size_t>(place)] : nullptr;
  }

  const ImportOptions& options_;
  const size_t places_;
  std::mt19937_64 generator_;
  CodePageConverter converter_;
  std::vector<char> scratch_;  // a line's clean text when it differs from the line
  // A line's characters and text as overstrike printed them, for a line with a backspace.
  std::vector<std::string_view> overstrike_pieces_;
  std::string overstruck_;
  Entry entry_;
  std::vector<Kept> kept_;
  size_t candidates_ = 0;  // sayings that could be kept, so far
  ImportCounts counts_;
};

Importer::Importer(const ImportOptions& options) : options_(options) {
  if (options_.pick > kMaxSayings) {
    throw ToolError("--pick draws at most " + std::to_string(kMaxSayings) + " sayings");
  }
  collector_ = std::make_unique<Collector>(options_);
}

Importer::~Importer() = default;

void Importer::Read(const std::string& name, ByteSource& source) {
  if (options_.encoding.empty()) return collector_->Read(name, source);
  Utf8Decoder utf8(source, options_.encoding, name);
  collector_->Read(name, utf8);
}

ImportResult Importer::Finish() {
  return collector_->Finish();
}

ImportResult ImportSayings(const std::vector<ImportInput>& inputs, const ImportOptions& options) {
  Importer importer(options);
  for (const ImportInput& input : inputs) {
    MemorySource source(input.bytes);
    importer.Read(input.name, source);
  }
  return importer.Finish();
}

std::string ImportSummary(const ImportCounts& counts, const std::vector<std::string>& names,
                          const ImportOptions& options) {
  std::string summary = "read " + Plural(counts.read, "saying", "sayings") + " from " +
                        Sources(names) + ", wrote " + std::to_string(counts.written) +
                        " in code page " +
                        std::to_string(machine::CodePageNumber(options.code_page));
  std::vector<std::string> written;
  if (counts.transliterated != 0) {
    written.push_back(std::to_string(counts.transliterated) + " transliterated");
  }
  if (counts.unknown != 0) {
    written.push_back(Plural(counts.unknown, "character", "characters") + " unknown, as ?");
  }
  if (counts.long_cut != 0) {
    written.push_back(std::to_string(counts.long_cut) + " cut to " + std::to_string(kMaxLength) +
                      " characters");
  }
  if (!written.empty()) summary += " (" + List(written) + ")";
  std::vector<std::string> left_out;
  if (counts.long_skipped != 0) {
    left_out.push_back(std::to_string(counts.long_skipped) + " longer than " +
                       std::to_string(kMaxLength) + " characters (--long keep cuts them)");
  }
  if (counts.unshowable != 0) {
    left_out.push_back(std::to_string(counts.unshowable) + " with nothing the code page can show");
  }
  if (counts.not_picked != 0) {
    left_out.push_back(std::to_string(counts.not_picked) + " not picked (--pick " +
                       std::to_string(options.pick) + " --seed " + std::to_string(options.seed) +
                       ")");
  }
  if (!left_out.empty()) summary += "; left out " + List(left_out);
  return summary;
}

void CheckOutputFile(const std::string& path, bool replace) {
  // The writer says itself whether it takes what is there, and why not.
  WithToolErrors([&] { tools::CheckWholeFileTarget(path, ExistingFileFor(replace)); });
  // tagtool makes no folder: a missing one is more often a mistyped path than a wish.
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path folder = fs::path(path).parent_path();
  if (!folder.empty() && fs::status(folder, error).type() == fs::file_type::not_found) {
    throw ToolError(path + ": the folder " + folder.string() + " does not exist (" + kMakeFolders +
                    " makes it)");
  }
}

void WriteFileWhole(const std::string& path, std::string_view bytes, bool replace) {
  WithToolErrors([&] { tools::WriteWholeFile(path, bytes, ExistingFileFor(replace)); });
}

}  // namespace taglines::tagtool
