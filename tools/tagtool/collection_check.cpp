// The checks of tagtool check. Each works on one saying as the programs loaded it, and on
// the bytes it was written as (tools/tagtool/collection.h); deskquote's line breaking is its
// own SplitQuotation, and the two character sets are the machine's own tables, so that the
// findings say what the programs really do.
//
// Which code page a collection was written for shows in its words: in the right one, the bytes
// beyond ASCII are letters, and the letters of a word are of one script. In a wrong one they
// read as a jumble of accented letters, Greek, box drawing and symbols, even where some of them
// happen to be letters, as most of 437's upper half is.
#include "tools/tagtool/collection_check.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/machine/code_page.h"
#include "platform/machine/control_bytes.h"
#include "platform/windows/ansi_code_page.h"
#include "programs/quotes/quote_lines.h"
#include "programs/quotes/quotes.h"
#include "tools/tagtool/code_page_letters.h"
#include "tools/tagtool/collection.h"
#include "tools/tagtool/show.h"

namespace taglines::tagtool {

namespace {

// Cut-off text beyond this many characters is shortened in a finding, to keep it one line
// that a terminal can show.
constexpr size_t kQuotedLimit = 120;

std::string Quoted(std::string_view bytes, machine::CodePage page) {
  std::string quoted(1, '"');
  quoted += AsGlyphs(bytes.substr(0, kQuotedLimit), page);
  quoted += '"';
  if (bytes.size() > kQuotedLimit) {
    quoted.insert(quoted.size() - 1, "\u2026");
    quoted += " (" + std::to_string(bytes.size() - kQuotedLimit) + " more)";
  }
  return quoted;
}

// `value` in capital hexadecimal, of `least` digits at least.
std::string HexDigits(uint32_t value, size_t least) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string digits;
  for (; value != 0 || digits.size() < least; value >>= 4)
    digits.insert(digits.begin(), kDigits[value & 15]);
  return digits;
}

std::string Hex(uint8_t byte) {
  return "0x" + HexDigits(byte, 2);
}

// `character` (one with a visible glyph) as `names` has it; ASCII shows as itself everywhere.
std::string Named(char32_t character, CharacterNames names) {
  if (character >= 0x80 && names == CharacterNames::ByCodePoint) {
    return "U+" + HexDigits(character, 4);
  }
  std::string out;
  machine::AppendUtf8(character, out);
  return out;
}

// How a character looks, in words where it has no visible glyph: saylet's font draws a box
// for a control code and for a code its character set leaves undefined.
std::string Describe(char32_t character, CharacterNames names) {
  if (character < 0x20 || (character >= 0x7F && character < 0xA0)) return "a box";
  if (character == 0xA0) return "a no-break space";
  if (character == 0xAD) return "a soft hyphen";
  return Named(character, names);
}

std::string CodePageDifference(uint8_t byte, machine::CodePage page, CharacterNames names) {
  const std::string saylet = Describe(win::AnsiCharacter(win::AnsiCodePageFor(page), byte), names);
  const std::string glyph = Describe(machine::CodePageGlyph(page, byte), names);
  // linequote's console gives BEL and BS their meaning; deskquote draws every code's glyph.
  if (byte == Bell)
    return Hex(byte) + " beeps in linequote, shows as " + glyph + " in deskquote, " + saylet +
           " in saylet";
  if (byte == Backspace)
    return Hex(byte) + " steps back in linequote, shows as " + glyph + " in deskquote, " + saylet +
           " in saylet";
  return Hex(byte) + " shows as " + glyph + " in linequote and deskquote, " + saylet + " in saylet";
}

std::string Columns(const std::vector<size_t>& columns) {
  std::string out;
  for (size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) out += i + 1 == columns.size() ? " and " : ", ";
    out += std::to_string(columns[i]);
  }
  return out;
}

// The word that deskquote's two lines cut through, and where, if they cut through one.
void CheckBreak(const std::string& text, size_t line, machine::CodePage page,
                std::vector<Finding>& findings) {
  const QuoteLines lines = SplitQuotation(text);
  if (lines.Line2.empty()) return;
  const size_t cut = static_cast<size_t>(lines.Line1.data() + lines.Line1.size() - text.data());
  const size_t next = static_cast<size_t>(lines.Line2.data() - text.data());
  if (next != cut || cut == 0 || text[cut - 1] == ' ' || text[cut] == ' ') return;
  const size_t first =
      text.rfind(' ', cut - 1) == std::string::npos ? 0 : text.rfind(' ', cut - 1) + 1;
  const size_t last = std::min(text.find(' ', cut), text.size());
  findings.push_back({line, FindingKind::WordBroken,
                      "deskquote breaks the word " +
                          Quoted(text.substr(first, last - first), page) + " after " +
                          Quoted(text.substr(first, cut - first), page),
                      true});
}

void CheckSaying(std::span<const uint8_t> bytes, const Collection& collection, size_t index,
                 const CheckCodePages& pages, CharacterNames names,
                 std::vector<Finding>& findings) {
  const machine::CodePage page = pages.machine;
  const size_t line = index + 1;
  const std::string& text = collection.sayings[index].text;
  const std::span<const uint8_t> written = WrittenLine(bytes, collection, index);
  const std::string_view written_text(reinterpret_cast<const char*>(written.data()),
                                      written.size());

  if (written.empty()) {
    findings.push_back(
        {line, FindingKind::EmptyLine, "an empty line: the programs show an empty saying"});
  }
  // The line that a bounded reading stopped in has its own finding.
  const bool unfinished = collection.stop != ReadStop::AtEnd && collection.end == bytes.size() &&
                          collection.sayings[index].start + written.size() == bytes.size();
  if (written.size() > MaxQuoteLength && !unfinished) {
    findings.push_back({line, FindingKind::TooLong,
                        std::to_string(written.size()) +
                            " characters, over 80: the programs cut off " +
                            Quoted(written_text.substr(MaxQuoteLength), page)});
  }

  std::vector<size_t> line_feeds;
  for (size_t i = 0; i < text.size(); ++i) {
    if (static_cast<uint8_t>(text[i]) == LineFeed) line_feeds.push_back(i + 1);
  }
  if (!line_feeds.empty()) {
    findings.push_back(
        {line, FindingKind::LoneLineFeed,
         std::string(line_feeds.size() == 1 ? "a lone LF (no CR in front) at column "
                                            : "lone LFs (no CR in front) at columns ") +
             Columns(line_feeds) + (line_feeds.size() == 1 ? " stays" : " stay") +
             " in the saying: linequote moves the text after it a row down, saylet starts "
             "a new line, deskquote shows " +
             Named(U'\u25D9', names)});
  }

  const size_t zero = text.find('\0');
  if (zero != std::string::npos) {
    findings.push_back(
        {line, FindingKind::ZeroByte,
         "a zero byte at column " + std::to_string(zero + 1) + ": saylet ends the saying there"});
  }
  // What saylet shows of the saying: up to its zero byte, in the Windows counterpart unless it
  // reads its text as the machine does.
  std::array<bool, 256> named{};
  const win::AnsiCodePage windows = win::AnsiCodePageFor(page);
  const size_t shown_by_saylet =
      pages.windows_text == machine::WindowsText::Ansi ? std::min(zero, text.size()) : 0;
  for (size_t i = 0; i < shown_by_saylet; ++i) {
    const auto byte = static_cast<uint8_t>(text[i]);
    if (byte == LineFeed || named[byte]) continue;
    named[byte] = true;
    if (machine::CodePageGlyph(page, byte) != win::AnsiCharacter(windows, byte)) {
      findings.push_back(
          {line, FindingKind::CodePageDifference, CodePageDifference(byte, page, names), true});
    }
  }

  CheckBreak(text, line, page, findings);

  const auto unknown = static_cast<size_t>(std::count(text.begin(), text.end(), '?'));
  if (2 * unknown > text.size()) {
    findings.push_back({line, FindingKind::MostlyUnknown,
                        std::to_string(unknown) + " of its " + std::to_string(text.size()) +
                            " characters are '?', as an import writes characters the code page "
                            "lacks",
                        true});
  }

  // A CR ends a line even without its LF, and what follows becomes the next line.
  const size_t after = collection.sayings[index].start + written.size();
  const bool another_line =
      index + 1 < collection.sayings.size() || collection.lines_past_limit > 0;
  if (another_line && after < collection.end && bytes[after] == CarriageReturn &&
      (after + 1 >= bytes.size() || bytes[after + 1] != LineFeed)) {
    findings.push_back({line, FindingKind::LoneCarriageReturn,
                        "a lone CR (no LF behind) after column " + std::to_string(written.size()) +
                            " ends the line: the rest of the written line is line " +
                            std::to_string(line + 1)});
  }
}

// Whether `c` is a Greek letter with a tonos, of which a word has one at most.
bool HasTonos(char32_t c) {
  return c == U'\u0386' || (c >= U'\u0388' && c <= U'\u0390' && c != U'\u038B' && c != U'\u038D') ||
         (c >= U'\u03AC' && c <= U'\u03B0') || (c >= U'\u03CC' && c <= U'\u03CE');
}

// The bytes beyond ASCII of `text` that `page` shows as letters of words that read as words:
// between a word's first and last letter or digit, no code beyond ASCII that is not one; all its
// letters of one script; no capital after a small letter; in Greek, a final sigma only last and
// one tonos at most; and two letters at least (a lone letter next to a digit, as a degree sign
// may be in another code page, says little). Code pages that share a layout (866 and 737) differ
// mostly in the rules of case and Greek.
size_t LettersInWords(std::string_view text, machine::CodePage page) {
  size_t letters_in_words = 0;
  const auto is_letter_or_digit = [page](char c) {
    return KindOf(page, static_cast<uint8_t>(c)) != CodeKind::Other;
  };
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find(' ', start), text.size());
    const std::string_view word = text.substr(start, end - start);
    start = end + 1;
    const auto first = std::find_if(word.begin(), word.end(), is_letter_or_digit);
    const auto last = std::find_if(word.rbegin(), word.rend(), is_letter_or_digit).base();
    std::optional<CodeKind> script;
    size_t letters = 0, high = 0;
    bool reads = true, small_seen = false, ended = false, tonos_seen = false;
    for (auto c = first; reads && c < last; ++c) {
      const auto code = static_cast<uint8_t>(*c);
      const CodeKind kind = KindOf(page, code);
      if (code >= 0x80) {
        ++high;
        reads = kind != CodeKind::Other;
      }
      if (kind == CodeKind::Other || kind == CodeKind::Digit) continue;
      ++letters;
      const bool capital = IsCapital(page, code);
      const char32_t glyph = machine::CodePageGlyph(page, code);
      reads = reads && script.value_or(kind) == kind && !(capital && small_seen) && !ended &&
              !(tonos_seen && HasTonos(glyph));
      script = kind;
      small_seen = small_seen || !capital;
      ended = glyph == U'\u03C2';
      tonos_seen = tonos_seen || HasTonos(glyph);
    }
    if (reads && letters >= 2) letters_in_words += high;
  }
  return letters_in_words;
}

// What the letters of code page `page` are called, for the note that names it.
const char* LettersOf(machine::CodePage page) {
  switch (page) {
    case machine::CodePage::Cp737:
      return "Greek";
    case machine::CodePage::Cp852:
      return "Central European";
    case machine::CodePage::Cp855:
    case machine::CodePage::Cp866:
    case machine::CodePage::Cp1125:
      return "Cyrillic";
    case machine::CodePage::Cp857:
      return "Turkish";
    case machine::CodePage::Cp437:
    case machine::CodePage::Cp850:
      break;
  }
  return "Western European";
}

// The code pages in the order a note prefers them among equals. 737's letters lie where 866's
// do, and a short Cyrillic text may read as Greek words as well (Greek never reads as Cyrillic:
// its small alpha to theta are 866's capitals), so 737 comes after the Cyrillic ones; 866 before
// 1125, which differ only in a few letters.
constexpr std::array<machine::CodePage, 8> kNotedInOrder = {
    machine::CodePage::Cp437, machine::CodePage::Cp850, machine::CodePage::Cp852,
    machine::CodePage::Cp857, machine::CodePage::Cp866, machine::CodePage::Cp1125,
    machine::CodePage::Cp855, machine::CodePage::Cp737};

// The note that another code page would show most of the collection's bytes beyond ASCII as
// the letters of words where `page` does not, if one would: the one that shows the most of
// them, the first of kNotedInOrder among equals.
void CheckCodePage(const Collection& collection, machine::CodePage page,
                   std::vector<Finding>& findings) {
  size_t high = 0;
  std::optional<size_t> first_line;
  for (size_t index = 0; index < collection.sayings.size(); ++index) {
    const std::string& text = collection.sayings[index].text;
    const auto in_line = static_cast<size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return static_cast<uint8_t>(c) >= 0x80; }));
    if (in_line != 0 && !first_line) first_line = index + 1;
    high += in_line;
  }
  const auto letters_in_words = [&collection](machine::CodePage in) {
    size_t letters = 0;
    for (const Saying& saying : collection.sayings) letters += LettersInWords(saying.text, in);
    return letters;
  };
  if (high == 0 || 2 * letters_in_words(page) > high) return;
  std::optional<machine::CodePage> best;
  size_t best_letters = 0;
  for (const machine::CodePage other : kNotedInOrder) {
    if (other == page) continue;
    const size_t letters = letters_in_words(other);
    if (2 * letters > high && letters > best_letters) {
      best = other;
      best_letters = letters;
    }
  }
  if (!best) return;
  const std::string number = std::to_string(machine::CodePageNumber(*best));
  findings.push_back({*first_line, FindingKind::OtherCodePage,
                      "most of the collection's bytes beyond ASCII read as " +
                          std::string(LettersOf(*best)) + " letters in code page " + number +
                          ", not in " + std::to_string(machine::CodePageNumber(page)) +
                          ": try TAGLINES_CODEPAGE=" + number,
                      true});
}

// The lines touched by `rest`, as an editor would count them.
size_t LinesOf(std::span<const uint8_t> rest) {
  size_t lines = 0;
  bool open = false;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == CarriageReturn || rest[i] == LineFeed) {
      ++lines;
      open = false;
      if (rest[i] == CarriageReturn && i + 1 < rest.size() && rest[i + 1] == LineFeed) ++i;
    } else {
      open = true;
    }
  }
  return lines + (open ? 1 : 0);
}

}  // namespace

CheckReport CheckCollection(std::span<const uint8_t> bytes, ReadStop stop,
                            const CheckCodePages& pages, CharacterNames names) {
  const Collection collection = ReadCollection(bytes, stop);
  CheckReport report;
  // First among its line's findings: it tells what the others of the bytes beyond ASCII mean.
  CheckCodePage(collection, pages.machine, report.findings);
  for (size_t index = 0; index < collection.sayings.size(); ++index) {
    CheckSaying(bytes, collection, index, pages, names, report.findings);
  }
  const size_t read = collection.sayings.size() + collection.lines_past_limit;
  report.lines = read;
  if (collection.lines_past_limit > 0) {
    const size_t first = static_cast<size_t>(MaxQuotes) + 1;
    report.findings.push_back(
        {first, FindingKind::PastLimit,
         (collection.lines_past_limit == 1
              ? "line " + std::to_string(first) + " is"
              : "lines " + std::to_string(first) + " to " + std::to_string(read) + " are") +
             " past the 700th: linequote refuses the file (run-time error 201), deskquote and "
             "saylet leave them out"});
  }
  if (collection.end < bytes.size()) {
    // The Ctrl-Z is on a line of its own when a line end (a CR, perhaps with its LF) or
    // nothing comes before it.
    const size_t z = collection.end;
    const bool own_line = z == 0 || bytes[z - 1] == CarriageReturn ||
                          (z >= 2 && bytes[z - 1] == LineFeed && bytes[z - 2] == CarriageReturn);
    if (own_line) ++report.lines;
    const std::span<const uint8_t> rest = bytes.subspan(z + 1);
    const bool loses_text = std::any_of(rest.begin(), rest.end(), [](uint8_t byte) {
      return byte != CarriageReturn && byte != LineFeed && byte != CtrlZ;
    });
    if (loses_text) {
      const size_t lines = LinesOf(rest);
      report.findings.push_back({report.lines, FindingKind::EarlyEnd,
                                 "a Ctrl-Z (byte 26) ends the file here: the " +
                                     std::to_string(rest.size()) +
                                     (rest.size() == 1 ? " byte" : " bytes") + " after it, on " +
                                     std::to_string(lines) + (lines == 1 ? " line" : " lines") +
                                     (rest.size() == 1 ? ", is" : ", are") + " ignored"});
    }
  }
  if (collection.sayings.empty()) {
    report.findings.push_back(
        {1, FindingKind::NoSayings, "no sayings: the programs show an empty one"});
  }
  if (stop != ReadStop::AtEnd) {
    report.findings.push_back({report.lines, FindingKind::Unending, StopFinding(stop)});
  }
  report.faults = static_cast<size_t>(std::count_if(report.findings.begin(), report.findings.end(),
                                                    [](const Finding& f) { return !f.note; }));
  std::stable_sort(report.findings.begin(), report.findings.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  return report;
}

std::string FormatFindings(std::string_view file, const std::vector<Finding>& findings) {
  std::string out;
  for (const Finding& finding : findings) {
    out += file;
    out += ':';
    out += std::to_string(finding.line);
    out += finding.note ? ": note: " : ": ";
    out += finding.what;
    out += '\n';
  }
  return out;
}

std::string CheckSummary(std::string_view file, const CheckReport& report,
                         const CheckCodePages& pages) {
  const size_t notes = report.findings.size() - report.faults;
  const auto count = [](size_t n, const char* what) {
    return (n == 0 ? std::string("no") : std::to_string(n)) + " " + what + (n == 1 ? "" : "s");
  };
  const std::string page = std::to_string(machine::CodePageNumber(pages.machine));
  const std::string saylet =
      pages.windows_text == machine::WindowsText::Oem
          ? "saylet's in it too, as TAGLINES_WINTEXT=oem has it"
          : "saylet's in " +
                std::to_string(static_cast<unsigned>(win::AnsiCodePageFor(pages.machine)));
  return "checked " + std::to_string(report.lines) + (report.lines == 1 ? " line" : " lines") +
         " of " + std::string(file) + " under code page " + page + " (" + saylet +
         "): " + count(report.faults, "fault") + ", " + count(notes, "note");
}

}  // namespace taglines::tagtool
