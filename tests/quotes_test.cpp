// Loading "tags.dat": the format's rules, the table limit and both failure policies.
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dos/dos.h"
#include "programs/quotes/quotes.h"
#include "tests/gtest_support.h"
#include "tests/test_support.h"

namespace taglines::test {
namespace {

using namespace std::string_literals;

// Loads tag files of many shapes into a quotation table on a simulated host, then checks the
// table, the way the program ended and what it printed. The tests go through Load, except the one
// that looks at the raw bytes of the block. FormatTest takes its files from a table of contents
// that load well, FailureTest from a table of ways for opening or reading to fail, and both try
// the two policies on the same input. The scratch folder belongs to the fixture, so a file written
// by one step of a test is still there for its later loads.
struct Loaded {
  int16_t count = 0;
  std::vector<std::string> quotes;
  int exit_code = -1;  // -1 when the program went on
  std::string standard_output;
};

class LoadQuotesTest : public ::testing::Test {
 protected:
  // Loads `file` as "tags.dat" (none when nullopt: whatever the folder holds) into a fresh
  // table of `kind` by `policy`.
  Loaded Load(const std::optional<std::string>& file, QuoteFailurePolicy policy,
              QuoteSlotKind kind = QuoteSlotKind::LengthCounted, sim::SimSetup setup = {}) {
    if (file) directory_.scratch().Write("tags.dat", *file);
    static uint8_t block[QuoteBlockSize];
    // The block is static and shared by all calls, so it is cleared first; otherwise a slot this
    // load left unwritten could still show an earlier quotation.
    std::fill(std::begin(block), std::end(block), uint8_t{0});
    QuoteTable table{block, 0, kind};
    Loaded loaded;
    sim::SimHost host(setup);
    try {
      // A program that ends leaves LoadQuotes by an exception, so the code after the catch runs
      // under both policies and reads the table in whatever state the load left it.
      LoadQuotes(table, policy);
    } catch (const sim::ProgramEnded& ended) {
      loaded.exit_code = ended.exit_code;
    }
    loaded.count = table.Count;
    // Quotations are numbered from 1, so the last one is number Count and an empty table skips the
    // loop.
    for (int16_t n = 1; n <= table.Count; ++n) {
      const QuoteText text = QuoteAt(table, n);
      // Copied by length, not up to a zero byte, so that a zero inside a length-counted quotation
      // survives. The copy also outlives the next clearing of the block.
      loaded.quotes.emplace_back(reinterpret_cast<const char*>(text.Characters), text.Length);
    }
    loaded.standard_output = host.Outcome().standard_output;
    return loaded;
  }

  InScratchDirectory directory_;
};

struct FormatCase {
  const char* name;
  std::string file;
  std::vector<std::string> quotes;
};

// googletest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of a dump of the struct's bytes.
void PrintTo(const FormatCase& c, std::ostream* os) {
  *os << c.name;
}

// Must stand before the table that uses it: both are initialised at run time, in the order of
// their definitions.
const std::string x80(80, 'x');

// For the buffer-edge cases the lengths matter. After 4095 characters the CR is the last byte of
// the first buffer and its LF the first of the second. After 4085 characters and a line end, 4087
// bytes are used, so "012345678" fits and the "9" starts the next buffer. After 4096 characters
// the Ctrl-Z is the first byte of the second.
const FormatCase kFormatCases[] = {
    {"CrLfLineEnds", "A\r\nB\r\n", {"A", "B"}},
    {"LastLineWithoutLineEnd", "A\r\nB", {"A", "B"}},
    {"EmptyLineIsAQuote", "A\r\n\r\n", {"A", ""}},
    {"LoneCrEndsALine", "A\rB\r", {"A", "B"}},
    {"LoneLfIsACharacter", "A\nB\n", {"A\nB\n"}},
    {"LfAfterLoneCrStartsNothing", "A\r\r\nB", {"A", "", "B"}},
    {"CtrlZAfterLineEndEndsFile", "A\r\n\x1a\r\nB", {"A"}},
    {"CtrlZInLineEndsFile",
     "A\x1a"
     "B\r\n",
     {"A"}},
    {"CtrlZInSkippedPartEndsFile", std::string(90, 'x') + "\x1a\r\nB", {x80}},
    {"LongLineKeepsItsFirst80", std::string(100, 'y') + "\r\nB", {std::string(80, 'y'), "B"}},
    {"Exactly80", x80 + "\r\n", {x80}},
    {"Eighty1LosesTheLast", x80 + "z\r\n", {x80}},
    {"EmptyFile", "", {}},
    {"StartsWithCtrlZ",
     "\x1a"
     "A\r\n",
     {}},
    {"OnlyALineEnd", "\r\n", {""}},
    {"ZeroByteIsACharacter", "A\0B\r\n"s, {"A\0B"s}},
    {"EightBitCharactersStay", "caf\x82 \xe3\xff\r\n", {"caf\x82 \xe3\xff"}},
    // The reading buffer is 4096 bytes: line ends and lines across its edge.
    {"CrLfAcrossBufferEdge", std::string(4095, 'x') + "\r\nB", {x80, "B"}},
    {"LineAcrossBufferEdge",
     std::string(4085, 'x') + "\r\n" + "0123456789abcdefghij\r\n",
     {x80, "0123456789abcdefghij"}},
    {"CtrlZAtBufferEdge",
     std::string(4096, 'x') + "\x1a"
                              "B",
     {x80}},
};

class FormatTest : public LoadQuotesTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(FormatTest, EveryProgramGetsTheSameTable) {
  const FormatCase& c = GetParam();
  for (auto policy : {QuoteFailurePolicy::EndProgram, QuoteFailurePolicy::KeepWhatWasRead}) {
    const Loaded loaded = Load(c.file, policy);
    EXPECT_EQ(loaded.exit_code, -1);
    EXPECT_EQ(loaded.quotes, c.quotes);
    EXPECT_EQ(loaded.count, static_cast<int16_t>(c.quotes.size()));
  }
  // A zero-terminated slot shows the text up to its first zero byte.
  const Loaded loaded =
      Load(c.file, QuoteFailurePolicy::KeepWhatWasRead, QuoteSlotKind::ZeroTerminated);
  // Stops here when the numbers differ, because the loop below indexes both lists.
  ASSERT_EQ(loaded.quotes.size(), c.quotes.size());
  for (size_t i = 0; i < c.quotes.size(); ++i) {
    // Without a zero byte find gives npos and substr keeps the whole text; for "A\0B" the expected
    // text is "A".
    EXPECT_EQ(loaded.quotes[i], c.quotes[i].substr(0, c.quotes[i].find('\0')));
  }
}

INSTANTIATE_TEST_SUITE_P(Quotes, FormatTest, ::testing::ValuesIn(kFormatCases), CaseName());

TEST_F(LoadQuotesTest, SlotsLieAt81ByteStepsInOneBlock) {
  static uint8_t block[QuoteBlockSize];
  directory_.scratch().Write("tags.dat", "one\r\ntwo\r\n");
  sim::SimHost host({});
  QuoteTable lengths{block, 0, QuoteSlotKind::LengthCounted};
  LoadQuotes(lengths, QuoteFailurePolicy::KeepWhatWasRead);
  // A slot is 80 characters and one more byte, so the second starts at offset 81, here with its
  // length 3.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(block + 81), 4), "\x03two");
  QuoteTable zeros{block, 0, QuoteSlotKind::ZeroTerminated};
  LoadQuotes(zeros, QuoteFailurePolicy::KeepWhatWasRead);
  // The block is not cleared between the two loads, so byte 84 still holds the "o" of the first
  // one. The test passes only if the terminating zero is really written over it.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(block + 81), 4), "two"s + '\0');
}

TEST_F(LoadQuotesTest, TableLimit) {
  for (auto policy : {QuoteFailurePolicy::EndProgram, QuoteFailurePolicy::KeepWhatWasRead}) {
    const Loaded with_end = Load(NumberedLines(700), policy);
    EXPECT_EQ(with_end.count, 700);
    EXPECT_EQ(with_end.quotes.back(), "quote 700");
    std::string without_end = NumberedLines(700);
    without_end.resize(without_end.size() - 2);
    EXPECT_EQ(Load(without_end, policy).count, 700);
  }
  struct Over {
    const char* name;
    std::string file;
  };
  // The second file has no 701st text, but its extra line end makes an empty line, which counts as
  // a quotation and is therefore one too many.
  for (const Over& over : {Over{"701 lines", NumberedLines(701)},
                           Over{"700 lines and one more line end", NumberedLines(700) + "\r\n"}}) {
    SCOPED_TRACE(over.name);
    const Loaded ended = Load(over.file, QuoteFailurePolicy::EndProgram);
    EXPECT_EQ(ended.exit_code, 201);
    EXPECT_EQ(ended.standard_output, "Runtime error 201 at 0001:0050.\r\n");
    const Loaded kept = Load(over.file, QuoteFailurePolicy::KeepWhatWasRead);
    EXPECT_EQ(kept.exit_code, -1);
    EXPECT_EQ(kept.count, 700);
    EXPECT_EQ(kept.quotes.back(), "quote 700");
  }
}

TEST_F(LoadQuotesTest, FileFoundWhateverTheCaseOfItsName) {
  // Only the upper-case name exists, and nullopt keeps Load from writing a lower-case one. If the
  // lookup missed it, the program would end and the list would be empty.
  directory_.scratch().Write("TAGS.DAT", "upper\r\n");
  EXPECT_EQ(Load(std::nullopt, QuoteFailurePolicy::EndProgram).quotes,
            std::vector<std::string>{"upper"});
}

struct FailureCase {
  const char* name;
  void (*prepare)(const sim::ScratchDirectory&, sim::SimSetup&);
  int exit_code;
  const char* report;
  int16_t kept;  // quotations the quiet policy keeps
};

void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name;
}

const FailureCase kFailureCases[] = {
    {"Missing", [](const sim::ScratchDirectory&, sim::SimSetup&) {}, 2,
     "Runtime error 002 at 0001:0010.\r\n", 0},
    {"Directory",
     [](const sim::ScratchDirectory& d, sim::SimSetup&) {
       std::filesystem::create_directory(d.path() / "tags.dat");
     },
     5, "Runtime error 005 at 0001:0010.\r\n", 0},
    {"NobodyMayRead",
     [](const sim::ScratchDirectory& d, sim::SimSetup&) {
       d.Write("tags.dat", "A\r\n");
       // Mode 0200 leaves the owner write permission only, so the file exists but an ordinary user
       // cannot open it for reading.
       chmod((d.path() / "tags.dat").c_str(), 0200);
     },
     5, "Runtime error 005 at 0001:0010.\r\n", 0},
    {"FirstReadFails",
     [](const sim::ScratchDirectory& d, sim::SimSetup& setup) {
       d.Write("tags.dat", "A\r\n");
       setup.read_fault = {DosErrorDiskRead, 0};
     },
     100, "Runtime error 100 at 0001:0020.\r\n", 0},
    {"ReadFailsInsideALine",
     [](const sim::ScratchDirectory& d, sim::SimSetup& setup) {
       d.Write("tags.dat", "first\r\n" + std::string(5000, 'x') + "\r\nlast\r\n");
       // The first read succeeds and brings 4096 bytes: "first" with its line end (7 bytes) and
       // 4089 of the x's. The second read fails in the middle of that line, which still counts, so
       // 2 quotations are kept.
       setup.read_fault = {DosErrorDiskRead, 1};
     },
     100, "Runtime error 100 at 0001:0030.\r\n", 2},
};

class FailureTest : public LoadQuotesTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureTest, LinequoteEndsWithTheReportOthersKeepWhatWasRead) {
  const FailureCase& c = GetParam();
  sim::SimSetup setup;
  c.prepare(directory_.scratch(), setup);
  // Load takes the setup by value, so the same fault is armed afresh for the second load. With
  // nullopt both loads meet exactly what prepare left in the folder.
  const Loaded ended = Load(std::nullopt, QuoteFailurePolicy::EndProgram, {}, setup);
  EXPECT_EQ(ended.exit_code, c.exit_code);
  EXPECT_EQ(ended.standard_output, c.report);
  const Loaded kept = Load(std::nullopt, QuoteFailurePolicy::KeepWhatWasRead, {}, setup);
  EXPECT_EQ(kept.exit_code, -1);
  EXPECT_EQ(kept.standard_output, "");
  EXPECT_EQ(kept.count, c.kept);
}

INSTANTIATE_TEST_SUITE_P(Quotes, FailureTest, ::testing::ValuesIn(kFailureCases), CaseName());

TEST_F(LoadQuotesTest, QuietFailureLeavesLaterFileOperationsAlone) {
  sim::SimSetup setup;
  setup.read_fault = {DosErrorDiskRead, 0};
  directory_.scratch().Write("tags.dat", "A\r\n");
  EXPECT_EQ(Load(std::nullopt, QuoteFailurePolicy::KeepWhatWasRead, {}, setup).count, 0);
  // The default setup has no fault. An error left pending by the quiet load would end this program
  // and leave the list empty.
  EXPECT_EQ(Load(std::nullopt, QuoteFailurePolicy::EndProgram).quotes,
            std::vector<std::string>{"A"});
}

}  // namespace
}  // namespace taglines::test
