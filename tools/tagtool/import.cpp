// tagtool import: each input is read line by line (LF or CR LF), checked as UTF-8, its tabs made
// spaces and other control characters dropped; a line (text) or an entry's lines joined by
// single spaces (fortune) make a saying, trimmed of spaces at both ends, which goes into code
// page 437 (transliterate.h). Blank sayings are not sayings. Sayings longer than a slot are
// left out or cut; past the table's size a seeded draw keeps some, in their order, or the
// import fails, since the programs would not show the rest.
#include "tools/tagtool/import.h"

#include <filesystem>
#include <random>

#include "programs/quotes/quotes.h"
#include "tools/common/whole_file.h"
#include "tools/tagtool/tool_error.h"
#include "tools/tagtool/transliterate.h"

namespace taglines::tagtool {

namespace {

constexpr size_t kMaxSayings = MaxQuotes;
constexpr size_t kMaxLength = MaxQuoteLength;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view TrimEnd(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return TrimEnd(text);
}

ToolError NotUtf8(const std::string& name, size_t line) {
  return ToolError(name + ":" + std::to_string(line) + ": not valid UTF-8");
}

// Line `number` of input `name` (UTF-8, without its line end) with tabs made spaces and the
// other control characters, C0, DEL and C1, dropped: none may reach the collection, where a CR
// or a Ctrl-Z would end more than the saying. Throws for bytes that are not UTF-8.
std::string CleanLine(std::string_view line, const std::string& name, size_t number) {
  std::string clean;
  clean.reserve(line.size());
  for (size_t at = 0; at < line.size();) {
    const auto lead = static_cast<unsigned char>(line[at]);
    if (lead < 0x80) {
      if (lead == '\t') {
        clean += ' ';
      } else if (lead >= 0x20 && lead != 0x7F) {
        clean += static_cast<char>(lead);
      }
      ++at;
      continue;
    }
    // Strict UTF-8: no overlong forms, surrogates or code points past U+10FFFF, which glibc's
    // own decoder would let through.
    size_t length;
    uint32_t code;
    uint32_t least;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, code = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, code = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, code = lead & 0x07u, least = 0x10000;
    } else {
      throw NotUtf8(name, number);
    }
    if (line.size() - at < length) throw NotUtf8(name, number);
    for (size_t i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(line[at + i]);
      if ((next & 0xC0u) != 0x80u) throw NotUtf8(name, number);
      code = code << 6 | (next & 0x3Fu);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      throw NotUtf8(name, number);
    }
    if (code > 0x9F) clean.append(line.substr(at, length));
    at += length;
  }
  return clean;
}

struct Saying {
  std::string bytes;  // code page 437
  bool transliterated = false;
  bool cut = false;
  size_t unknown = 0;
};

// Turns sayings into code page 437 and keeps those that fit, counting what it leaves out.
class Collector {
 public:
  explicit Collector(LongSayings long_sayings) : long_sayings_(long_sayings) {}

  void Add(std::string_view utf8) {
    utf8 = Trim(utf8);
    if (utf8.empty()) return;
    Cp437Text text = converter_.Convert(utf8);
    std::string_view bytes = Trim(text.bytes);
    if (bytes.empty()) return;  // only characters that transliterate to nothing
    ++read_;
    const bool cut = bytes.size() > kMaxLength;
    if (cut) {
      if (long_sayings_ == LongSayings::Skip) {
        ++long_skipped_;
        return;
      }
      bytes = TrimEnd(bytes.substr(0, kMaxLength));
    }
    // The counts are of the whole saying, also of what was cut off.
    sayings_.push_back({std::string(bytes), text.transliterated != 0, cut, text.unknown});
  }

  size_t read() const { return read_; }
  size_t long_skipped() const { return long_skipped_; }
  std::vector<Saying>& sayings() { return sayings_; }

 private:
  LongSayings long_sayings_;
  Cp437Converter converter_;
  std::vector<Saying> sayings_;
  size_t read_ = 0;
  size_t long_skipped_ = 0;
};

// Gives `collector` the sayings of one input, which is UTF-8.
void CollectSayings(std::string_view text, const std::string& name, ImportFormat format,
                    Collector& collector) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::string entry;  // of a fortune file, its lines so far
  for (size_t number = 1; !text.empty(); ++number) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::string clean = CleanLine(line, name, number);
    if (format == ImportFormat::Text) {
      collector.Add(clean);
      continue;
    }
    const std::string_view trimmed = Trim(clean);
    if (trimmed == "%") {
      collector.Add(entry);
      entry.clear();
    } else if (!trimmed.empty()) {
      if (!entry.empty()) entry += ' ';
      entry += trimmed;
    }
  }
  collector.Add(entry);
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

// Keeps `wanted` of `sayings`, drawn by `seed`, in their order (selection sampling: each is
// kept with the chance of the places left over the sayings left).
void Draw(std::vector<Saying>& sayings, size_t wanted, uint64_t seed) {
  std::mt19937_64 generator(seed);
  std::vector<Saying> drawn;
  drawn.reserve(wanted);
  for (size_t at = 0; at < sayings.size() && drawn.size() < wanted; ++at) {
    if (Below(generator, sayings.size() - at) < wanted - drawn.size()) {
      drawn.push_back(std::move(sayings[at]));
    }
  }
  sayings = std::move(drawn);
}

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

// Items joined by ", ".
std::string List(const std::vector<std::string>& items) {
  std::string list;
  for (const std::string& item : items) list += (list.empty() ? "" : ", ") + item;
  return list;
}

}  // namespace

ImportResult ImportSayings(const std::vector<ImportInput>& inputs, const ImportOptions& options) {
  if (options.pick > kMaxSayings) {
    throw ToolError("--pick draws at most " + std::to_string(kMaxSayings) + " sayings");
  }
  Collector collector(options.long_sayings);
  for (const ImportInput& input : inputs) {
    if (options.encoding.empty()) {
      CollectSayings(input.bytes, input.name, options.format, collector);
    } else {
      CollectSayings(ConvertToUtf8(input.bytes, options.encoding, input.name), input.name,
                     options.format, collector);
    }
  }

  std::vector<Saying>& sayings = collector.sayings();
  ImportResult result;
  result.counts.read = collector.read();
  result.counts.long_skipped = collector.long_skipped();
  if (options.pick == 0 && sayings.size() > kMaxSayings) {
    throw ToolError(std::to_string(sayings.size()) + " sayings, more than the " +
                    std::to_string(kMaxSayings) + " a collection holds (--pick " +
                    std::to_string(kMaxSayings) + " draws that many of them)");
  }
  if (options.pick != 0 && sayings.size() > options.pick) {
    result.counts.not_picked = sayings.size() - options.pick;
    Draw(sayings, options.pick, options.seed);
  }

  for (Saying& saying : sayings) {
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

std::string ImportSummary(const ImportCounts& counts, const std::vector<std::string>& names,
                          const ImportOptions& options) {
  std::string summary = "read " + Plural(counts.read, "saying", "sayings") + " from " +
                        Sources(names) + ", wrote " + std::to_string(counts.written);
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
                       std::to_string(kMaxLength) + " characters");
  }
  if (counts.not_picked != 0) {
    left_out.push_back(std::to_string(counts.not_picked) + " not picked (--pick " +
                       std::to_string(options.pick) + " --seed " + std::to_string(options.seed) +
                       ")");
  }
  if (!left_out.empty()) summary += "; left out " + List(left_out);
  return summary;
}

void WriteFileWhole(const std::string& path, std::string_view bytes, bool replace) {
  try {
    tools::WriteWholeFile(path, bytes,
                          replace ? tools::ExistingFile::Replace : tools::ExistingFile::Refuse);
  } catch (const tools::FileExistsError& error) {
    throw ToolError(std::string(error.what()) + " (--force replaces it)");
  } catch (const std::runtime_error& error) {
    throw ToolError(error.what());
  }
}

}  // namespace taglines::tagtool
