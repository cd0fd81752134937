// tagtool check, show and list: the findings of a collection with one fault a line, the
// edges of the 700-line limit and of the Ctrl-Z, the bounds of what tagtool reads of a file,
// the glyphs show and list print in each character set, and the exit statuses, summaries and
// code pages of the real binary. (tagtool_languages_test.cpp has the findings in each code page.)
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/sim/scratch_directory.h"
#include "platform/host/tty/terminal_glyphs.h"
#include "tests/test_support.h"
#include "tools/tagtool/collection.h"
#include "tools/tagtool/collection_check.h"
#include "tools/tagtool/input.h"
#include "tools/tagtool/show.h"

namespace taglines::tagtool {
namespace {

using Kind = FindingKind;
using namespace std::string_literals;

// The span borrows the string's buffer, so the string has to outlive every use of it. The length
// comes from size(), not from a terminator, so zero bytes inside the text are part of what gets
// checked.
std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Keeps the report's own order and drops the columns and texts, so a comparison with a literal
// list tests order and duplicates as well as contents.
std::vector<std::pair<size_t, Kind>> LinesAndKinds(const CheckReport& report) {
  std::vector<std::pair<size_t, Kind>> out;
  for (const Finding& finding : report.findings) out.emplace_back(finding.line, finding.kind);
  return out;
}

// 84 characters: the 80 that are kept, then the four of "LOST", which the finding has to quote as
// the part cut off.
const std::string kLongLine =
    "A saying that goes on for far longer than any of the programs is willing to keepLOST";
// 46 characters without a space, so there is no place to break it but inside the word. The finding
// expects the break after the 32nd character, "...silicovo".
const std::string kLongWord = "Pneumonoultramicroscopicsilicovolcanoconiosis!";

// One fault a line, each line otherwise plain.
const std::string kFixture = "A plain saying.\r\n" +              // 1
                             kLongLine + "\r\n" +                 // 2
                             "Up\nand down\r\n"                   // 3
                             "One written line\rtwo sayings\r\n"  // 4, 5
                             "Saylet stops\0 here\r\n"s +         // 6
                             "Met at the caf\x82.\r\n" +          // 7
                             kLongWord +
                             "\r\n" +                                  // 8
                             "\r\n"                                    // 9
                             "The end\x1a and then some\r\nmore\r\n";  // 10

// Runs the fixture once and checks it twice: first the line and kind of each finding, then the
// wording that FormatFindings gives them.
TEST(TagtoolCheck, FindsEachKindOfFaultOnItsLine) {
  const CheckReport report = CheckCollection(Bytes(kFixture));
  EXPECT_EQ(LinesAndKinds(report), (std::vector<std::pair<size_t, Kind>>{
                                       {2, Kind::TooLong},
                                       {3, Kind::LoneLineFeed},
                                       {4, Kind::LoneCarriageReturn},
                                       {6, Kind::ZeroByte},
                                       {7, Kind::CodePageDifference},
                                       {8, Kind::WordBroken},
                                       {9, Kind::EmptyLine},
                                       {10, Kind::EarlyEnd},
                                   }));
  // Counting stops at the Ctrl-Z: "more" stands behind it and is not an eleventh line.
  EXPECT_EQ(report.lines, 10u);
  EXPECT_EQ(report.faults, 6u) << "the code page difference and the broken word are notes";

  const std::string listing = FormatFindings("tags.dat", report.findings);
  // Each text is searched for on its own, so order is not tested here. Those that end in \n pin
  // the whole finding, the others only its beginning. The numbers follow from the fixture: "Saylet
  // stops" is 12 characters, so the zero byte is at column 13, and " and then some", CR LF,
  // "more", CR LF make the 22 bytes after the Ctrl-Z.
  for (const char* expected : {
           "tags.dat:2: 84 characters, over 80: the programs cut off \"LOST\"\n",
           "tags.dat:3: a lone LF (no CR in front) at column 3 stays in the saying",
           "tags.dat:4: a lone CR (no LF behind) after column 16 ends the line: the rest of the "
           "written line is line 5\n",
           "tags.dat:6: a zero byte at column 13: saylet ends the saying there\n",
           "tags.dat:7: note: 0x82 shows as \u00E9 in linequote and deskquote, \u201A in saylet\n",
           "tags.dat:8: note: deskquote breaks the word "
           "\"Pneumonoultramicroscopicsilicovolcanoconiosis!\" "
           "after \"Pneumonoultramicroscopicsilicovo\"\n",
           "tags.dat:9: an empty line",
           "tags.dat:10: a Ctrl-Z (byte 26) ends the file here: the 22 bytes after it, on 2 lines, "
           "are ignored\n",
       }) {
    EXPECT_NE(listing.find(expected), std::string::npos) << expected << "\nin\n" << listing;
  }
}

TEST(TagtoolCheck, ACleanCollectionHasNoFindings) {
  // Covers two things that must not be reported: a saying long enough to be broken, as long as a
  // space is there to break at, and a last line without CR LF.
  const std::string clean =
      "Short.\r\nA saying of more than forty characters, broken at a space.\r\nLast, "
      "without a line end";
  EXPECT_TRUE(CheckCollection(Bytes(clean)).findings.empty());
  const std::string bundled = test::ReadFile(TAGLINES_SOURCE_DIR "/data/tags.dat");
  // An empty text would be reported as a collection without sayings. Stopping here shows that the
  // data did not arrive, rather than that it is faulty.
  ASSERT_FALSE(bundled.empty());
  const CheckReport report = CheckCollection(Bytes(bundled));
  // Only faults are ruled out. The bundled collection may have notes, which do not count as
  // faults.
  EXPECT_EQ(report.faults, 0u) << FormatFindings("data/tags.dat", report.findings);
  // Tied to the data file: adding or removing a line in data/tags.dat means changing this number.
  EXPECT_EQ(report.lines, 113u);
}

// 80 characters that deskquote breaks at a space.
const std::string kEightyInWords = [] {
  std::string words;
  // 16 times the five characters of "word " is exactly 80, so whatever a case appends starts at
  // the 81st character, the first one cut off.
  for (int i = 0; i < 16; ++i) words += "word ";
  return words;
}();

// One collection with the findings and the line count it must give. The name becomes part of the
// test's name, so it has to be unique and made of letters and digits only.
struct EdgeCase {
  const char* name;
  // A std::string rather than a char pointer, so that cases written with the s suffix keep their
  // zero bytes.
  std::string bytes;
  std::vector<std::pair<size_t, Kind>> expected;
  size_t lines;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing case;
// without it the parameter would be dumped as raw bytes.
void PrintTo(const EdgeCase& c, std::ostream* out) {
  *out << c.name;
}

class TagtoolCheckEdges : public testing::TestWithParam<EdgeCase> {};

// An empty expected list is a test too: it demands that the case yields no finding, not even a
// note.
TEST_P(TagtoolCheckEdges, FindsWhatTheProgramsDo) {
  const CheckReport report = CheckCollection(Bytes(GetParam().bytes));
  EXPECT_EQ(LinesAndKinds(report), GetParam().expected)
      << FormatFindings("tags.dat", report.findings);
  EXPECT_EQ(report.lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TagtoolCheckEdges,
    testing::Values(
        EdgeCase{"SevenHundredLinesAreAllowed", test::NumberedLines(700), {}, 700},
        EdgeCase{"TheSevenHundredAndFirstIsNot",
                 test::NumberedLines(750),
                 {{701, Kind::PastLimit}},
                 750},
        EdgeCase{"ACtrlZAtTheVeryEndIsTheDosEnding", "a\r\nb\r\n\x1a", {}, 3},
        EdgeCase{"OnlyLineEndsAfterTheCtrlZLoseNothing", "a\r\n\x1a\r\n\x1a", {}, 2},
        EdgeCase{"ACtrlZOnALineOfItsOwn", "a\r\n\x1azzz", {{2, Kind::EarlyEnd}}, 2},
        EdgeCase{"ACtrlZFirst", "\x1azzz", {{1, Kind::EarlyEnd}, {1, Kind::NoSayings}}, 1},
        EdgeCase{"AnEmptyFileHoldsNoSaying", "", {{1, Kind::NoSayings}}, 0},
        EdgeCase{"MoreThanHalfQuestionMarks", "?? ?? a\r\nab??\r\n", {{1, Kind::MostlyUnknown}}, 2},
        EdgeCase{"ALoneCrEndingTheFileSplitsNothing", "a\r\nb\r", {}, 2},
        EdgeCase{"ALoneLfAtALineStartIsInTheSaying", "a\r\n\nb\r\n", {{2, Kind::LoneLineFeed}}, 2},
        EdgeCase{
            "WhatIsCutOffIsNotLookedAt", kEightyInWords + "\n\x82\0\r\n"s, {{1, Kind::TooLong}}, 1},
        EdgeCase{"BytesAfterAZeroAreSayletsToIgnore", "a\0\x82"s, {{1, Kind::ZeroByte}}, 1},
        EdgeCase{"FortyTwoWithoutASpaceFitsAfterABreak",
                 std::string(42, 'x') + " " + std::string(30, 'y'),
                 {},
                 1}),
    [](const testing::TestParamInfo<EdgeCase>& info) { return info.param.name; });

TEST(TagtoolShow, PrintsGlyphsAndNeverAControlByte) {
  // The second saying holds bytes a terminal would act on. Its LF has no CR in front, so it
  // belongs to the saying and the collection has two sayings, not three.
  const std::string collection = "First\r\ncaf\x82 \x01\x07\x08\n\0\xB0\r\n"s;
  const Collection read = ReadCollection(Bytes(collection));
  tty::TerminalGlyphs utf8 = tty::TerminalGlyphs::Utf8(machine::CodePage::Cp437);
  // Each control byte comes out as its code page 437 picture: 0x01, 0x07, 0x08 and 0x0A as the
  // four symbols, and the zero byte as a blank. The only real line feed is the one ending the
  // output.
  EXPECT_EQ(ShowSaying(read, 2, utf8), "caf\u00E9 \u263A\u2022\u25D8\u25D9 \u2591\n");
  // Sayings are numbered from 1, so 0 and the number after the last one both give no text rather
  // than an empty one.
  EXPECT_EQ(ShowSaying(read, 0, utf8), std::nullopt);
  EXPECT_EQ(ShowSaying(read, 3, utf8), std::nullopt);
  EXPECT_EQ(ListSayings(read, utf8),
            "  1  First\n  2  caf\u00E9 \u263A\u2022\u25D8\u25D9 \u2591\n");
}

// Every byte a saying can hold, in each code page and each kind of terminal character set: none
// comes out as a control, and a terminal that is not UTF-8 gets no byte in 0x80-0x9F, which it
// would obey.
TEST(TagtoolShow, WritesTheTerminalsCharacterSet) {
  std::string every;
  for (int byte = 0; byte < 256; ++byte) {
    // These two cannot be inside a saying: a CR would end the line and 0x1A the collection. That
    // leaves 254 bytes. The LF may stay, since the byte before it is 0x09 and not a CR.
    if (byte != '\r' && byte != 0x1A) every += static_cast<char>(byte);
  }
  std::string collection;
  // Pieces of 80 keep each byte within the length the programs show: 254 bytes make lines of 80,
  // 80, 80 and 14.
  for (size_t at = 0; at < every.size(); at += 80) collection += every.substr(at, 80) + "\r\n";
  const Collection read = ReadCollection(Bytes(collection));
  for (const machine::CodePage page : machine::kCodePages)
    for (const char* codeset : {"UTF-8", "ISO-8859-15", "ANSI_X3.4-1968"}) {
      SCOPED_TRACE(std::string(codeset) + " " + std::to_string(machine::CodePageNumber(page)));
      tty::TerminalGlyphs glyphs = tty::TerminalGlyphs::ForCodeset(codeset, page);
      const std::string list = ListSayings(read, glyphs);
      // One line feed for each of the four sayings. A fifth would mean that the LF held in the
      // first saying was written raw instead of as a glyph.
      EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 4);
      for (const char c : list) {
        // Plain char may be signed, and a byte from 0x80 up would then be negative and fail the
        // comparison with 0x20.
        const auto byte = static_cast<unsigned char>(c);
        EXPECT_TRUE((byte >= 0x20 && byte != 0x7F) || c == '\n') << int{byte};
        // UTF-8 is exempt because its continuation bytes legitimately use 0x80-0x9F. The s suffix
        // makes this compare the text; two char pointers would compare addresses.
        if (codeset != "UTF-8"s) {
          EXPECT_FALSE(byte >= 0x80 && byte < 0xA0) << int{byte};
        }
        if (codeset == "ANSI_X3.4-1968"s) {
          EXPECT_LT(byte, 0x80) << int{byte};
        }
      }
    }
}

// What tagtool reads of a file: up to the first bound it passes, which check reports.
TEST(TagtoolCheck, ReadsAFileUpToItsBounds) {
  // Words that deskquote breaks at their spaces, so that the length is all there is to find.
  std::string line(kMaxLineBytes, ' ');
  // Gives "x x x ...", with a space after each letter and the length still exactly kMaxLineBytes.
  for (size_t at = 0; at < line.size(); at += 2) line[at] = 'x';
  struct Bounded {
    const char* name;
    std::string file;
    ReadStop stop;
    // The bytes kept when reading stops at a bound. With ReadStop::AtEnd it is not looked at, as
    // the whole file is expected then, so those cases put 0.
    size_t held;
    std::vector<std::pair<size_t, Kind>> expected;
  };
  // Whole blocks of 1000 lines are added until the size is above the bound, so the file is certain
  // to pass it, if only by part of a block.
  const std::string eight_mib = [] {
    std::string lines;
    while (lines.size() <= kMaxCollectionBytes) lines += test::NumberedLines(1000);
    return lines;
  }();
  // The line the bound cuts through: after every line that ends before it.
  const auto cut_line = static_cast<size_t>(
      std::count(eight_mib.begin(), eight_mib.begin() + kMaxCollectionBytes, '\r') + 1);
  // The first two cases are the two sides of the line bound: a line of exactly kMaxLineBytes is
  // read and is merely too long, while two more bytes stop the reading. What is held then is the 3
  // bytes of "a\r\n" and kMaxLineBytes of the line, without "yz". The file over the size bound has
  // two findings, as it also passes 700 lines long before the cut.
  const Bounded cases[] = {
      {"ALineOfTheBoundItself", "a\r\n" + line + "\r\nb", ReadStop::AtEnd, 0, {{2, Kind::TooLong}}},
      {"ALineOverTheBound",
       "a\r\n" + line + "yz\r\nb",
       ReadStop::LongLine,
       3 + kMaxLineBytes,
       {{2, Kind::Unending}}},
      {"ALongLineAfterTheCtrlZIsNotALine",
       "a\r\n\x1a" + line + "yz",
       ReadStop::AtEnd,
       0,
       {{2, Kind::EarlyEnd}}},
      {"AFileOverTheBound",
       eight_mib,
       ReadStop::Size,
       kMaxCollectionBytes,
       {{701, Kind::PastLimit}, {cut_line, Kind::Unending}}},
  };
  for (const Bounded& c : cases) {
    SCOPED_TRACE(c.name);
    MemorySource source(c.file);
    const CollectionFile read = ReadCollectionFile(source);
    EXPECT_EQ(read.stop, c.stop);
    EXPECT_EQ(read.bytes.size(), c.stop == ReadStop::AtEnd ? c.file.size() : c.held);
    // What was read must be the unchanged beginning of the file, not just the right number of
    // bytes.
    EXPECT_EQ(read.bytes, c.file.substr(0, read.bytes.size()));
    // The stop has to go along with the bytes, which alone cannot tell a file cut at a bound from
    // one that ends there.
    const CheckReport report = CheckCollection(Bytes(read.bytes), read.stop);
    EXPECT_EQ(LinesAndKinds(report), c.expected) << FormatFindings("tags.dat", report.findings);
  }
}

// The binary: exit statuses, --quiet, and the collection the programs would find.
class TagtoolBinary : public testing::Test {
 protected:
  // Runs tagtool with `arguments` in `environment`, by default the machine's code page 437 and
  // saylet's text in 1252.
  test::CommandRun Run(const std::string& arguments, const std::string& environment = "") {
    // The -u options and LC_ALL keep the caller's own settings out of the result. `environment`
    // comes after them, so an LC_ALL in it wins, and since env runs the first word that is not an
    // assignment, it may also be a wrapping command such as "timeout 60". `arguments` is unquoted
    // so that the shell splits it. Standard error is merged into the output that the tests
    // compare.
    return test::RunCommand("cd '" + scratch_.path().string() +
                            "' && env -u TAGLINES_CODEPAGE -u TAGLINES_WINTEXT LC_ALL=C.UTF-8 " +
                            environment + " '" + TAGTOOL_BINARY + "' " + arguments + " 2>&1");
  }
  // Run changes into this folder, so the plain file names in the tests' arguments refer to what
  // was written here.
  sim::ScratchDirectory scratch_;
};

// The three exit statuses: 0 when nothing is at fault, 1 when check finds a fault, 2 when the
// command itself cannot be carried out.
TEST_F(TagtoolBinary, ExitsByWhatItFound) {
  scratch_.Write("clean.dat", "One.\r\nTwo.\r\n");
  scratch_.Write("faulty.dat", "One.\r\n\r\n");
  EXPECT_EQ(Run("check clean.dat").exit_code, 0);
  EXPECT_EQ(Run("check clean.dat").output,
            "tagtool: checked 2 lines of clean.dat under code page 437 (saylet's in 1252): no "
            "faults, no notes\n");
  const test::CommandRun faulty = Run("check faulty.dat");
  EXPECT_EQ(faulty.exit_code, 1);
  // rfind with position 0 can match only at the start, so this tests that the finding is the first
  // thing printed.
  EXPECT_EQ(faulty.output.rfind("faulty.dat:2: an empty line", 0), 0u) << faulty.output;
  // --quiet takes away the findings and the summary but must leave the status, the only answer
  // that remains.
  const test::CommandRun quiet = Run("check --quiet faulty.dat");
  EXPECT_EQ(quiet.exit_code, 1);
  EXPECT_EQ(quiet.output, "");

  // Among these are a file that is missing, an unknown option, one file too many, a saying number
  // past the two in clean.dat, one that is no number, and, as the empty string, no command at all.
  for (const char* error :
       {"check missing.dat", "check --loud clean.dat", "check a b", "show 3 clean.dat",
        "show x clean.dat", "show", "list nope.dat", "frobnicate", ""}) {
    const test::CommandRun run = Run(error);
    EXPECT_EQ(run.exit_code, 2) << error;
    EXPECT_EQ(run.output.rfind("tagtool: ", 0), 0u) << error << ": " << run.output;
  }
  EXPECT_EQ(Run("show 2 clean.dat").output, "Two.\n");
  EXPECT_EQ(Run("list clean.dat").output, "  1  One.\n  2  Two.\n");

  scratch_.Write("empty.dat", "");
  const test::CommandRun empty = Run("check empty.dat");
  EXPECT_EQ(empty.exit_code, 1);
  EXPECT_EQ(empty.output,
            "empty.dat:1: no sayings: the programs show an empty one\n"
            "tagtool: checked 0 lines of empty.dat under code page 437 (saylet's in 1252): 1 "
            "fault, no notes\n");
}

// check, show and list work in --codepage's code page, else the machine's, and check says
// which, with saylet's; a collection in another code page is named by it.
TEST_F(TagtoolBinary, WorksInTheCodePageChosen) {
  // Nine letters but seven different bytes, as 0xA8 and 0xE0 each occur twice. The count of notes
  // further down rests on this.
  scratch_.Write("ru.dat", "\x8F\xE0\xA8\xA2\xA5\xE2, \xAC\xA8\xE0!\r\n");  // Привет, мир!
  const std::string russian = "\u041F\u0440\u0438\u0432\u0435\u0442, \u043C\u0438\u0440!";
  EXPECT_EQ(Run("show --codepage 866 1 ru.dat").output, russian + "\n");
  EXPECT_EQ(Run("show 1 ru.dat", "TAGLINES_CODEPAGE=866").output, russian + "\n");
  // Neither --codepage nor TAGLINES_CODEPAGE is given here: the Russian locale, which overrides
  // Run's C.UTF-8, is what selects the code page.
  EXPECT_EQ(Run("list ru.dat", "LC_ALL=ru_RU.UTF-8").output, "  1  " + russian + "\n");

  // With oem, saylet reads the bytes in the same code page as the other programs, so no byte can
  // look different and the notes disappear.
  const test::CommandRun oem = Run("check ru.dat", "TAGLINES_CODEPAGE=866 TAGLINES_WINTEXT=oem");
  EXPECT_EQ(oem.exit_code, 0);
  EXPECT_EQ(oem.output,
            "tagtool: checked 1 line of ru.dat under code page 866 (saylet's in it too, as "
            "TAGLINES_WINTEXT=oem has it): no faults, no notes\n");
  // Here saylet's 1251 differs from 866. Each differing byte is noted once however often it
  // occurs, hence 7 notes for nine letters, and notes leave the status at 0.
  const test::CommandRun ansi = Run("check --codepage 866 ru.dat");
  EXPECT_EQ(ansi.exit_code, 0);
  EXPECT_NE(ansi.output.find("ru.dat:1: note: 0xE0 shows as \u0440 in linequote and deskquote, "
                             "\u0430 in saylet\n"),
            std::string::npos)
      << ansi.output;
  EXPECT_NE(ansi.output.find("tagtool: checked 1 line of ru.dat under code page 866 (saylet's in "
                             "1251): no faults, 7 notes\n"),
            std::string::npos)
      << ansi.output;

  // The same file without a code page chosen is read as 437. The hint comes before the other
  // findings and is a note, so the status is still 0.
  const test::CommandRun wrong = Run("check ru.dat");
  EXPECT_EQ(wrong.exit_code, 0);
  EXPECT_EQ(
      wrong.output.rfind("ru.dat:1: note: most of the collection's bytes beyond ASCII read as "
                         "Cyrillic letters in code page 866, not in 437: try "
                         "TAGLINES_CODEPAGE=866\n",
                         0),
      0u)
      << wrong.output;
  EXPECT_NE(wrong.output.find("under code page 437 (saylet's in 1252)"), std::string::npos);

  EXPECT_EQ(Run("list --codepage 8 ru.dat").exit_code, 2);
}

TEST_F(TagtoolBinary, WritesSayingsInTheLocalesCharacterSet) {
  scratch_.Write("box.dat", "\xCD\xBE\r\n");
  EXPECT_EQ(Run("show 1 box.dat", "LC_ALL=C.UTF-8").output, "\u2550\u255B\n");
  // In UTF-8, the second glyph holds 0x9B, which an 8-bit terminal obeys as a CSI.
  for (const char* command : {"show 1 box.dat", "list box.dat", "check box.dat"}) {
    const std::string ascii = Run(command, "LC_ALL=C").output;
    // Both limits are needed whether char is signed or not: a byte from 0x80 up is either negative
    // and below 0x20, or above 0x7F.
    EXPECT_TRUE(std::all_of(ascii.begin(), ascii.end(),
                            [](char c) { return (c >= 0x20 && c < 0x7F) || c == '\n'; }))
        << command << ": " << ascii;
  }
}

// The characters a finding names are themselves in UTF-8; elsewhere, where they would be a
// likeness or '?', their code points.
TEST_F(TagtoolBinary, NamesCharactersTheLocaleCannotShowByCodePoint) {
  // One line with a fault and a note: the LF is the fifth byte and stays in the saying. The fault
  // is listed first, although 0x82 stands before the LF.
  scratch_.Write("notes.dat", "caf\x82\nx\r\n");
  const std::string lone_lf =
      "notes.dat:1: a lone LF (no CR in front) at column 5 stays in the saying: linequote moves "
      "the text after it a row down, saylet starts a new line, deskquote shows ";
  const struct {
    const char* locale;
    // The characters expected for the LF's picture, for 0x82 in code page 437 and for 0x82 in
    // saylet's 1252, each written as that locale has to show it.
    std::string lf_glyph, glyph, saylet;
  } cases[] = {
      {"LC_ALL=C", "U+25D9", "U+00E9", "U+201A"},
      {"LC_ALL=POSIX", "U+25D9", "U+00E9", "U+201A"},
      {"LC_ALL=C.UTF-8", "\u25D9", "\u00E9", "\u201A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    EXPECT_EQ(Run("check notes.dat", c.locale).output,
              lone_lf + c.lf_glyph + "\nnotes.dat:1: note: 0x82 shows as " + c.glyph +
                  " in linequote and deskquote, " + c.saylet +
                  " in saylet\ntagtool: checked 1 line of notes.dat under code page 437 (saylet's "
                  "in 1252): 1 fault, 1 note\n");
  }
}

TEST_F(TagtoolBinary, ReadsAFileThatNeverEndsNoFurtherThanItsBound) {
  // /dev/zero supplies zero bytes without a line end or an end of file, so only the bound on a
  // line can stop the reading.
  std::filesystem::create_symlink("/dev/zero", scratch_.path() / "zero.dat");
  const std::string stopped = "zero.dat:1: does not end within 64 KiB: tagtool reads no further";
  // The timeout only stops a tool that reads on, so that the test fails rather than hangs.
  const test::CommandRun check = Run("check zero.dat", "timeout 60");
  // Also tells a bounded read from a timeout, since timeout exits with 124 when it has to stop the
  // tool.
  EXPECT_EQ(check.exit_code, 1);
  EXPECT_NE(check.output.find(stopped + "\n"), std::string::npos) << check.output;
  const test::CommandRun list = Run("list zero.dat", "timeout 60");
  // For list the stop is only a message beside the output, not a failure, whereas check counts it
  // as a fault.
  EXPECT_EQ(list.exit_code, 0);
  EXPECT_NE(list.output.find("tagtool: " + stopped), std::string::npos) << list.output;
  // What was read holds no second saying, and the one line printed gives the reason: the reading
  // stopped.
  EXPECT_EQ(Run("show 2 zero.dat", "timeout 60").output, "tagtool: " + stopped + "\n");
}

TEST_F(TagtoolBinary, ReadsTheCollectionTheProgramsFind) {
  std::filesystem::create_directory(scratch_.path() / "mine");
  // The name is in capitals, and the collection must still be found when only its folder is given.
  scratch_.Write("mine/TAGS.DAT", "Mine.\r\n\r\n");
  const std::string mine = "TAGLINES_DIR='" + (scratch_.path() / "mine").string() + "'";
  // No file is named, so the tool has to look for the collection itself, with TAGLINES_DIR leading
  // it to the folder.
  const test::CommandRun check = Run("check", mine);
  EXPECT_EQ(check.exit_code, 1);
  EXPECT_NE(check.output.find("mine/TAGS.DAT:2: an empty line"), std::string::npos) << check.output;
  EXPECT_EQ(Run("show 1", mine).output, "Mine.\n");

  // Nowhere to find one: the folders looked in are named.
  const std::string nowhere = "env -u TAGLINES_DIR -u XDG_DATA_HOME HOME='" +
                              (scratch_.path() / "home").string() + "' XDG_DATA_DIRS='" +
                              (scratch_.path() / "none").string() + "'";
  const test::CommandRun missing = Run("list", nowhere);
  // Finding no collection counts as a command that could not be carried out, the same status as
  // for a named file that is missing.
  EXPECT_EQ(missing.exit_code, 2);
  EXPECT_NE(missing.output.find("no tags.dat in " + scratch_.path().string()), std::string::npos)
      << missing.output;
}

}  // namespace
}  // namespace taglines::tagtool
