// The checks of tagtool check. Each works on one saying as the programs loaded it, and on
// the bytes it was written as (tools/tagtool/collection.h); deskquote's line breaking is its
// own SplitQuotation, and the two character sets are the machine's own tables, so that the
// findings say what the programs really do.
#include "tools/tagtool/collection_check.h"

#include <algorithm>
#include <array>

#include "platform/machine/code_page.h"
#include "platform/machine/control_bytes.h"
#include "platform/windows/ansi_code_page.h"
#include "programs/quotes/quote_lines.h"
#include "programs/quotes/quotes.h"
#include "tools/tagtool/collection.h"
#include "tools/tagtool/show.h"

namespace taglines::tagtool {

namespace {

// Cut-off text beyond this many characters is shortened in a finding, to keep it one line
// that a terminal can show.
constexpr size_t kQuotedLimit = 120;

std::string Quoted(std::string_view bytes) {
  std::string quoted(1, '"');
  quoted += AsGlyphs(bytes.substr(0, kQuotedLimit));
  quoted += '"';
  if (bytes.size() > kQuotedLimit) {
    quoted.insert(quoted.size() - 1, "\u2026");
    quoted += " (" + std::to_string(bytes.size() - kQuotedLimit) + " more)";
  }
  return quoted;
}

std::string Hex(uint8_t byte) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string("0x") + kDigits[byte >> 4] + kDigits[byte & 15];
}

// How a character looks, in words where it has no visible glyph: saylet's font draws a box
// for a control code and for a code its character set leaves undefined.
std::string Describe(char32_t character) {
  if (character < 0x20 || (character >= 0x7F && character < 0xA0)) return "a box";
  if (character == 0xA0) return "a no-break space";
  if (character == 0xAD) return "a soft hyphen";
  std::string out;
  machine::AppendUtf8(character, out);
  return out;
}

std::string CodePageDifference(uint8_t byte) {
  const std::string saylet = Describe(win::AnsiCharacter(win::AnsiCodePage::Cp1252, byte));
  const std::string glyph = Describe(machine::CodePageGlyph(machine::CodePage::Cp437, byte));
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
void CheckBreak(const std::string& text, size_t line, std::vector<Finding>& findings) {
  const QuoteLines lines = SplitQuotation(text);
  if (lines.Line2.empty()) return;
  const size_t cut = static_cast<size_t>(lines.Line1.data() + lines.Line1.size() - text.data());
  const size_t next = static_cast<size_t>(lines.Line2.data() - text.data());
  if (next != cut || cut == 0 || text[cut - 1] == ' ' || text[cut] == ' ') return;
  const size_t first =
      text.rfind(' ', cut - 1) == std::string::npos ? 0 : text.rfind(' ', cut - 1) + 1;
  const size_t last = std::min(text.find(' ', cut), text.size());
  findings.push_back({line, FindingKind::WordBroken,
                      "deskquote breaks the word " + Quoted(text.substr(first, last - first)) +
                          " after " + Quoted(text.substr(first, cut - first)),
                      true});
}

void CheckSaying(std::span<const uint8_t> bytes, const Collection& collection, size_t index,
                 std::vector<Finding>& findings) {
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
                            Quoted(written_text.substr(MaxQuoteLength))});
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
             "a new line, deskquote shows \u25D9"});
  }

  const size_t zero = text.find('\0');
  if (zero != std::string::npos) {
    findings.push_back(
        {line, FindingKind::ZeroByte,
         "a zero byte at column " + std::to_string(zero + 1) + ": saylet ends the saying there"});
  }
  // What saylet shows of the saying: up to its zero byte.
  std::array<bool, 256> named{};
  for (size_t i = 0; i < std::min(zero, text.size()); ++i) {
    const auto byte = static_cast<uint8_t>(text[i]);
    if (byte == LineFeed || named[byte]) continue;
    named[byte] = true;
    if (machine::CodePageGlyph(machine::CodePage::Cp437, byte) !=
        win::AnsiCharacter(win::AnsiCodePage::Cp1252, byte)) {
      findings.push_back({line, FindingKind::CodePageDifference, CodePageDifference(byte), true});
    }
  }

  CheckBreak(text, line, findings);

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

CheckReport CheckCollection(std::span<const uint8_t> bytes, ReadStop stop) {
  const Collection collection = ReadCollection(bytes, stop);
  CheckReport report;
  for (size_t index = 0; index < collection.sayings.size(); ++index) {
    CheckSaying(bytes, collection, index, report.findings);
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

}  // namespace taglines::tagtool
