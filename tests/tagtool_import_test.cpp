// tagtool import: what becomes of each kind of input, the limits of a collection, input it
// refuses, reading in pieces and without end, and the -o file that is written whole or not at
// all. Every collection made here is read back through the programs' own reading and must hold
// exactly the sayings written.
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/sim/sim_host.h"
#include "platform/runtime/text_file.h"
#include "programs/linequote/linequote.h"
#include "programs/quotes/quotes.h"
#include "tests/gtest_support.h"
#include "tests/test_support.h"
#include "tools/tagtool/collection.h"
#include "tools/tagtool/collection_check.h"
#include "tools/tagtool/import.h"
#include "tools/tagtool/input.h"
#include "tools/tagtool/tool_error.h"

namespace taglines::test {
namespace {

using tagtool::ImportFormat;
using tagtool::ImportOptions;
using tagtool::ImportResult;
using tagtool::LongSayings;
using tagtool::SayingTexts;

// Imports `inputs`, and checks that the collection reads back as the sayings it reports.
ImportResult Import(const std::vector<tagtool::ImportInput>& inputs, const ImportOptions& options) {
  ImportResult result = tagtool::ImportSayings(inputs, options);
  EXPECT_EQ(SayingTexts(result.collection), result.sayings);
  return result;
}

ImportResult Import(const std::string& text, const ImportOptions& options = {}) {
  return Import({{"in.txt", text}}, options);
}

// The message ImportSayings refuses `text` with; empty when it does not.
std::string Refusal(const std::string& text, const ImportOptions& options = {}) {
  try {
    tagtool::ImportSayings({{"in.txt", text}}, options);
  } catch (const tagtool::ToolError& error) {
    return error.what();
  }
  return "";
}

// `count` lines "saying 1", "saying 2", ... ended by LF.
std::string Sayings(int count) {
  std::string text;
  for (int n = 1; n <= count; ++n) text += "saying " + std::to_string(n) + "\n";
  return text;
}

ImportOptions Fortune(LongSayings long_sayings = LongSayings::Skip) {
  ImportOptions options;
  options.format = ImportFormat::Fortune;
  options.long_sayings = long_sayings;
  return options;
}

ImportOptions Pick(size_t count, uint64_t seed) {
  ImportOptions options;
  options.pick = count;
  options.seed = seed;
  return options;
}

ImportOptions Encoded(const std::string& encoding) {
  ImportOptions options;
  options.encoding = encoding;
  return options;
}

ImportOptions Keep() {
  ImportOptions options;
  options.long_sayings = LongSayings::Cut;
  return options;
}

struct ImportCase {
  const char* name;
  std::string input;
  ImportOptions options;
  std::vector<std::string> sayings;  // in code page 437
};

void PrintTo(const ImportCase& c, std::ostream* os) {
  *os << c.name;
}

const std::string x80(80, 'x');

std::string Repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

const ImportCase kImportCases[] = {
    {"LfLineEnds", "one\ntwo\n", {}, {"one", "two"}},
    {"CrLfLineEnds", "one\r\ntwo\r\n", {}, {"one", "two"}},
    {"LastLineWithoutLineEnd", "one\r\ntwo", {}, {"one", "two"}},
    {"BlankLinesSkippedSpacesTrimmed", "one\n\n \t \r\n  two  \n", {}, {"one", "two"}},
    // A lone CR would end a line of the collection, a Ctrl-Z the whole file.
    {"ControlCharactersDropped",
     "a\rb\x01"
     "c\x1a"
     "d\x7f"
     "e\xc2\x85"
     "f\n",
     {},
     {"abcdef"}},
    {"TabsBecomeSpaces", "a\tb\t\tc\n", {}, {"a b  c"}},
    // Backspaces overstrike, as on a printer: an underscore underlines, a character struck
    // twice is bold, else the later one shows; n backspaces take the print head n back, and
    // never before the line's start.
    {"OverstrikeAsPrinted",
     "*__\b\bUN*lucky\n_\bu_\bn x\b_ b\bbo\bold o\b/\nfl'\bechettes \xc3\xa9\b\xc3\xa8\b\n"
     "\bx ab\b\b\b\b\bcd\n",
     {},
     {"*UN*lucky", "un x bold /", "flechettes \x8a", "cdab"}},
    {"OverstrikeInAFortuneEntry",
     "very *__\b\bUN*lucky\n\bweek\n%\n",
     Fortune(),
     {"very *UN*lucky week"}},
    {"ByteOrderMarkDropped", "\xef\xbb\xbfone\n", {}, {"one"}},
    {"CodePageCharactersKept",
     "caf\xc3\xa9 \xc2\xbd \xcf\x80 \xe2\x95\x94\xe2\x95\x90\n",
     {},
     {"caf\x82 \xab \xe3 \xc9\xcd"}},
    {"CurlyQuotesDashesAndEuro",
     "\xe2\x80\x9cYes,\xe2\x80\x9d she said \xe2\x80\x93 \xe2\x80\x98no\xe2\x80\x99 "
     "\xe2\x80\x94 \xe2\x82\xac"
     "5\n",
     {},
     {"\"Yes,\" she said - 'no' -- EUR5"}},
    {"AccentsOutsideTheCodePage",
     "S\xc3\xa3o \xc5\x81\xc3\xb3"
     "d\xc5\xba\n",
     {},
     {"Sao L\xa2"
      "dz"}},
    {"NoLikenessBecomesQuestionMark", "\xe4\xb8\xad x \xf0\x9f\x98\x80\n", {}, {"? x ?"}},
    {"FortuneOfThreeEntries",
     "First.\n%\nSecond\n  spans lines.\n\t\t-- Somebody\n%\n%\n\nThird.\n%\n",
     Fortune(),
     {"First.", "Second spans lines. -- Somebody", "Third."}},
    {"FortuneWithCrLfAndNoClosingPercent", "A\r\n\r\nB\r\n%\r\nC\r\n", Fortune(), {"A B", "C"}},
    {"EightyKeptEightyOneSkipped", x80 + "\n" + x80 + "y\nshort\n", {}, {x80, "short"}},
    {"LongCutWithKeep",
     Repeated("word ", 20) + "\n",
     Fortune(LongSayings::Cut),
     {Repeated("word ", 15) + "word"}},
    // Length is counted in the collection's bytes, after conversion.
    {"EightyAccentedLettersFit", Repeated("\xc3\xa9", 80) + "\n", {}, {std::string(80, '\x82')}},
    {"TwentySevenEurosDoNot", Repeated("\xe2\x82\xac", 27) + "\nshort\n", {}, {"short"}},
    {"Latin1", "Caf\xe9 \xbd\n", Encoded("ISO-8859-1"), {"Caf\x82 \xab"}},
    {"Windows1252Quotes", "\x93hi\x94 \x80\n", Encoded("CP1252"), {"\"hi\" EUR"}},
    {"OnlyUnknownPunctuationAndLinesLeftOut",
     "\xe4\xb8\xad \xe2\x80\x94 !?\n\xe2\x95\x90\xe2\x95\x97\nok\n",
     {},
     {"ok"}},
    {"AGreekLetterIsALetter", "\xcf\x80\n", {}, {"\xe3"}},
    // Past 64 KiB a line is long whatever follows, which is passed over unread.
    {"ALineOverTheBoundIsLong", std::string(70000, 'x') + "\nshort\n", {}, {"short"}},
    {"ALineOverTheBoundIsCutWithKeepAtAWholeCharacter",
     std::string(65535, 'a') + "\xc3\xa9 and on\nshort\n",
     Keep(),
     {std::string(80, 'a'), "short"}},
    {"AnEntryOverTheBoundIsCutWithKeep",
     Repeated(std::string(1000, 'y') + "\n", 70) + "%\nshort\n",
     Fortune(LongSayings::Cut),
     {std::string(80, 'y'), "short"}},
};

class ImportCaseTest : public ::testing::TestWithParam<ImportCase> {};

TEST_P(ImportCaseTest, WritesTheSayingsThatReadBack) {
  const ImportCase& c = GetParam();
  const ImportResult result = Import(c.input, c.options);
  EXPECT_EQ(result.sayings, c.sayings);
  std::string lines;
  for (const std::string& saying : c.sayings) lines += saying + "\r\n";
  EXPECT_EQ(result.collection, lines);
}

INSTANTIATE_TEST_SUITE_P(Tagtool, ImportCaseTest, ::testing::ValuesIn(kImportCases), CaseName());

TEST(TagtoolImport, CountsAndSumsUpWhatItLeftOut) {
  // Only '?' and punctuation is left out: the code page shows nothing of it.
  const std::string input = "\xe2\x80\x9cquoted\xe2\x80\x9d\n\xe4\xb8\xad\xe6\x96\x87 ok\nplain\n" +
                            x80 + "y\n" + x80 + "yy\n\xe4\xb8\xad\xe6\x96\x87 \xe2\x80\x94 !\n";
  const ImportResult skipped = Import(input);
  EXPECT_EQ(skipped.counts.read, 6u);
  EXPECT_EQ(skipped.counts.written, 3u);
  EXPECT_EQ(skipped.counts.transliterated, 1u);
  EXPECT_EQ(skipped.counts.unknown, 2u);
  EXPECT_EQ(skipped.counts.long_skipped, 2u);
  EXPECT_EQ(skipped.counts.unshowable, 1u);
  EXPECT_EQ(tagtool::ImportSummary(skipped.counts, {"/some/where/in.txt"}, {}),
            "read 6 sayings from in.txt, wrote 3 in code page 437 (1 transliterated, 2 characters "
            "unknown, as ?); "
            "left out 2 longer than 80 characters (--long keep cuts them), 1 with nothing the "
            "code page can show");

  ImportOptions keep;
  keep.long_sayings = LongSayings::Cut;
  const ImportResult cut = Import(input, keep);
  EXPECT_EQ(cut.counts.written, 5u);
  EXPECT_EQ(cut.counts.long_cut, 2u);
  EXPECT_EQ(cut.counts.long_skipped, 0u);
  EXPECT_EQ(tagtool::ImportSummary(cut.counts, {"a", "b", "c"}, keep),
            "read 6 sayings from a, b and c, wrote 5 in code page 437 (1 transliterated, 2 "
            "characters unknown, as ?, 2 cut to 80 characters); left out 1 with nothing the code "
            "page can show");
}

TEST(TagtoolImport, SeveralInputsMakeOneCollectionInTheirOrder) {
  const ImportResult result = Import({{"a", "one\n%\ntwo"}, {"b", "three\n%\n"}}, Fortune());
  EXPECT_EQ(result.sayings, (std::vector<std::string>{"one", "two", "three"}));
}

TEST(TagtoolImport, RefusesMoreThan700WithoutPick) {
  EXPECT_EQ(Import(Sayings(700)).counts.written, 700u);
  // Blank lines and sayings left out do not count; the message names the saying too many.
  EXPECT_EQ(Refusal("\n" + std::string(81, 'x') + "\n" + Sayings(701)),
            "in.txt:703: a saying past the 700 a collection holds (--pick 700 draws that many of "
            "them)");
  EXPECT_NE(Refusal(Sayings(3), Pick(701, 1)), "");
}

TEST(TagtoolImport, PickDrawsRepeatablyInInputOrder) {
  const std::string input = Sayings(1000);
  const ImportResult first = Import(input, Pick(700, 7));
  ASSERT_EQ(first.sayings.size(), 700u);
  EXPECT_EQ(first.counts.not_picked, 300u);
  EXPECT_EQ(Import(input, Pick(700, 7)).sayings, first.sayings);
  EXPECT_NE(Import(input, Pick(700, 8)).sayings, first.sayings);

  std::set<std::string> distinct(first.sayings.begin(), first.sayings.end());
  EXPECT_EQ(distinct.size(), 700u);
  int previous = 0;
  for (const std::string& saying : first.sayings) {
    const int number = std::stoi(saying.substr(saying.find(' ') + 1));
    EXPECT_GT(number, previous) << saying;
    previous = number;
  }
  EXPECT_EQ(tagtool::ImportSummary(first.counts, {}, Pick(700, 7)),
            "read 1000 sayings from standard input, wrote 700 in code page 437; left out 300 not "
            "picked "
            "(--pick 700 --seed 7)");

  // Fewer sayings than the pick: all of them.
  EXPECT_EQ(Import(Sayings(5), Pick(700, 7)).sayings.size(), 5u);
}

TEST(TagtoolImport, RefusesInputNotOfItsEncodingNamingTheLine) {
  const std::string not_utf8 =
      ": not valid UTF-8 (--encoding names another, such as --encoding latin1)";
  // The last two would make "é" of their pieces if overstrike joined them unchecked.
  for (const std::string bad : {"\xff", "\xc0\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x80",
                                "\xe2\x28\xa1", "\x80", "\xc3x\b\xa9", "\xc3\b\b\xa9"}) {
    SCOPED_TRACE(::testing::PrintToString(bad));
    EXPECT_EQ(Refusal("fine\r\nbad " + bad + " here\n"), "in.txt:2" + not_utf8);
    EXPECT_EQ(Refusal("fine\n%\nbad " + bad + "\n", Fortune()), "in.txt:3" + not_utf8);
  }
  EXPECT_EQ(Refusal("ok\nalso ok\nnot \xe9\n", Encoded("ASCII")), "in.txt:3: not valid ASCII");
  EXPECT_NE(Refusal("ok\n", Encoded("NO-SUCH-ENCODING")).find("unknown encoding"),
            std::string::npos);
}

TEST(TagtoolImport, DebianFortunesMakeAFullCollection) {
  const std::string folder = "/usr/share/games/fortunes/";
  std::vector<tagtool::ImportInput> inputs;
  for (const char* name : {"fortunes", "literature", "riddles"}) {
    if (std::filesystem::exists(folder + name)) {
      inputs.push_back({folder + name, ReadFile(folder + name)});
    }
  }
  SKIP_UNLESS_INSTALLED(inputs.size() == 3, "fortunes-min");
  // The three hold fewer than 700 sayings of at most 80 characters, so the long ones are cut.
  ImportOptions options = Fortune(LongSayings::Cut);
  options.pick = 700;
  options.seed = 1;
  const ImportResult result = Import(inputs, options);
  EXPECT_EQ(SayingTexts(result.collection).size(), 700u);
  for (const std::string& saying : result.sayings) {
    EXPECT_LE(saying.size(), 80u) << saying;
    EXPECT_FALSE(saying.empty());
  }
  // check passes it (notes aside), and linequote shows one of its sayings.
  const auto bytes = reinterpret_cast<const uint8_t*>(result.collection.data());
  EXPECT_EQ(tagtool::CheckCollection({bytes, result.collection.size()}).faults, 0u);
  sim::ScratchDirectory scratch;
  scratch.Write("tags.dat", result.collection);
  sim::SimSetup setup;
  setup.directory = scratch.path();
  const sim::SimOutcome run = sim::RunProgram(setup, LinequoteMain);
  EXPECT_EQ(run.exit_code, 0);
  std::string shown(run.text.memory.size() / 2, ' ');
  for (size_t cell = 0; cell < shown.size(); ++cell) {
    shown[cell] = static_cast<char>(run.text.memory[cell * 2]);
  }
  EXPECT_TRUE(std::any_of(result.sayings.begin(), result.sayings.end(), [&](const auto& saying) {
    return shown.find(saying.substr(0, 20)) != std::string::npos;
  })) << shown;
}

// Hands out `bytes` at most `piece` at a time, as a pipe may.
class TricklingSource : public tagtool::ByteSource {
 public:
  TricklingSource(std::string bytes, size_t piece) : bytes_(std::move(bytes)), piece_(piece) {}
  size_t Read(std::span<char> into) override {
    const size_t count = std::min({piece_, into.size(), bytes_.size() - at_});
    std::copy_n(bytes_.data() + at_, count, into.data());
    at_ += count;
    return count;
  }

 private:
  std::string bytes_;
  size_t piece_;
  size_t at_ = 0;
};

// `text` (ASCII, and 0xE9 for é) in UTF-16LE, behind its byte order mark.
std::string Utf16(const std::string& text) {
  std::string utf16 = "\xff\xfe";
  for (const char c : text) utf16 += std::string{c, '\0'};
  return utf16;
}

TEST(TagtoolImport, ReadsAStreamInAnyPiecesAlike) {
  struct Stream {
    const char* name;
    std::string bytes;
    ImportOptions options;
  };
  ImportOptions fortune_pick = Fortune();
  fortune_pick.pick = 700;
  fortune_pick.seed = 3;
  ImportOptions utf16 = Encoded("UTF-16");
  utf16.format = ImportFormat::Fortune;
  const Stream streams[] = {
      {"FortuneWithLinesLongerThanTheBuffer",
       "\xef\xbb\xbfS\xc3\xa3o Paulo\r\n%\n" + std::string(200000, 'z') + "\n%\n" +
           Repeated("An entry of\ntwo lines \xe2\x80\x94 each\n%\n", 8000),
       fortune_pick},
      {"Utf16", Utf16("Caf\xe9 one\n%\nand two\n%\n"), utf16},
  };
  for (const Stream& stream : streams) {
    SCOPED_TRACE(stream.name);
    const ImportResult whole = Import({{"in", stream.bytes}}, stream.options);
    ASSERT_FALSE(whole.sayings.empty());
    for (const size_t piece : {size_t{1}, size_t{3}, size_t{4099}}) {
      tagtool::Importer importer(stream.options);
      TricklingSource source(stream.bytes, piece);
      importer.Read("in", source);
      EXPECT_EQ(importer.Finish().sayings, whole.sayings) << piece << " bytes at a time";
    }
  }
}

// "saying\n" without end (up to a bound, for an import that would read on), counting what it
// handed out.
class EndlessSayings : public tagtool::ByteSource {
 public:
  size_t Read(std::span<char> into) override {
    if (handed_ >= kBound) return 0;
    for (char& c : into) c = "saying\n"[handed_++ % 7];
    return into.size();
  }
  size_t handed() const { return handed_; }

 private:
  static constexpr size_t kBound = size_t{64} << 20;
  size_t handed_ = 0;
};

TEST(TagtoolImport, StopsReadingAtTheSayingTooMany) {
  EndlessSayings source;
  tagtool::Importer importer({});
  try {
    importer.Read("endless", source);
    ADD_FAILURE() << "no refusal";
  } catch (const tagtool::ToolError& error) {
    EXPECT_EQ(std::string(error.what()).rfind("endless:701: a saying past the 700", 0), 0u)
        << error.what();
  }
  EXPECT_LT(source.handed(), size_t{1} << 20);
}

TEST(TagtoolImport, PickGivesEverySayingTheSameChance) {
  const std::string input = Sayings(20);
  std::vector<int> times(21);
  for (uint64_t seed = 0; seed < 4000; ++seed) {
    for (const std::string& saying :
         tagtool::ImportSayings({{"in", input}}, Pick(5, seed)).sayings) {
      ++times[static_cast<size_t>(std::stoi(saying.substr(7)))];
    }
  }
  // 4000 draws of 5 in 20: each saying about 1000 times, give or take 27.
  for (size_t number = 1; number <= 20; ++number) {
    EXPECT_NEAR(times[number], 1000, 150) << "saying " << number;
  }
}

// The tool on inputs that never end, /dev/zero (one line without end) and `yes` (lines without
// end): its memory stays small however much it has read, and Ctrl+C ends it at once by the
// signal. A shell runs it in the background, with SIGINT back at its default action (a shell
// ignores it for what it starts in the background), as in a foreground job at a terminal.
TEST(TagtoolEndlessInput, KeepsToLittleMemoryAndEndsAtCtrlC) {
  constexpr const char* kScript =
      R"sh(env --default-signal=INT "$1" import --pick 5 < "$2" > /dev/null 2>&1 &
pid=$!
# Well past what the peak may be: an import that held its input would hold this much.
enough=$((96 * 1024 * 1024))
read_so_far() { sed -n 's/^rchar: //p' /proc/$pid/io; }
tries=0
while [ "$(read_so_far)" -lt $enough ] && [ $tries -lt 3000 ]; do
  sleep 0.02
  tries=$((tries + 1))
done
echo "read $(read_so_far)"
echo "peak $(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' /proc/$pid/status)"
kill -INT $pid
(sleep 10; kill -KILL $pid) > /dev/null 2>&1 &
watch=$!
wait $pid
echo "status $?"
kill $watch
)sh";
  InScratchDirectory directory;
  directory.scratch().Write("endless.sh", kScript);
  ASSERT_EQ(mkfifo("lines", 0600), 0);
  for (const std::string input : {"/dev/zero", "lines"}) {
    SCOPED_TRACE(input);
    const std::string writer =
        input == "lines" ? "yes '" + std::string(70, 'w') + "' > lines & " : "";
    const CommandRun run = RunCommand(writer + "sh endless.sh '" TAGTOOL_BINARY "' " + input);
    long read = 0, peak = 0;
    int status = 0;
    ASSERT_EQ(
        std::sscanf(run.output.c_str(), "read %ld\npeak %ld\nstatus %d", &read, &peak, &status), 3)
        << run.output;
    EXPECT_GE(read, 96L << 20) << "bytes read";
    EXPECT_LT(peak, 48L << 10) << "KiB at its peak";
    EXPECT_EQ(status, 128 + SIGINT);
  }
}

TEST(TagtoolEndlessInput, FailsAtTheSayingTooMany) {
  const CommandRun run =
      RunCommand("yes saying | timeout 60 '" TAGTOOL_BINARY "' import 2>&1 > /dev/null");
  EXPECT_EQ(run.output,
            "tagtool: standard input:701: a saying past the 700 a collection holds (--pick 700 "
            "draws that many of them)\n");
}

// The tool itself with -o: a file is replaced only when asked, and always whole.
class TagtoolOutputFile : public ::testing::Test {
 protected:
  // Runs tagtool import with `arguments` in the scratch folder, in `environment` (by default
  // the machine's code page 437); its standard error is kept.
  int Run(const std::string& arguments, const std::string& environment = "") {
    const CommandRun run =
        RunCommand("env -u TAGLINES_CODEPAGE LC_ALL=C.UTF-8 " + environment + " " + TAGTOOL_BINARY +
                   " import " + arguments + " 2>" + (folder() / "err").string());
    errors_ = ReadFile(folder() / "err");
    std::filesystem::remove(folder() / "err");
    output_ = run.output;
    return run.exit_code;
  }
  std::filesystem::path folder() const { return directory_.scratch().path(); }
  std::string File(const std::string& name) const { return ReadFile(folder() / name); }
  // The names in the scratch folder.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  InScratchDirectory directory_;
  std::string errors_;
  std::string output_;
};

TEST_F(TagtoolOutputFile, WritesStandardOutputAndSumsUpOnStandardError) {
  directory_.scratch().Write("in.txt", "\xe2\x80\x9cone\xe2\x80\x9d\ntwo\n");
  EXPECT_EQ(Run("< in.txt"), 0);
  EXPECT_EQ(output_, "\"one\"\r\ntwo\r\n");
  EXPECT_EQ(errors_,
            "tagtool: read 2 sayings from standard input, wrote 2 in code page 437 (1 "
            "transliterated)\n");
}

// The code page is --codepage's, else the machine's: TAGLINES_CODEPAGE's, else the locale's
// language's.
TEST_F(TagtoolOutputFile, WritesTheCodePageChosen) {
  directory_.scratch().Write("in.txt", "\xd0\x81\xd0\xb6 \xd1\x97\n");  // Ёж ї
  const struct {
    const char* arguments;
    const char* environment;
    const char* collection;
    const char* page;
  } cases[] = {
      {"--codepage 866", "", "\xF0\xA6 \xF5\r\n", "866"},
      {"--codepage 1125", "TAGLINES_CODEPAGE=866", "\xF0\xA6 \xF9\r\n", "1125"},
      {"", "TAGLINES_CODEPAGE=1125", "\xF0\xA6 \xF9\r\n", "1125"},
      {"", "LC_ALL=uk_UA.UTF-8", "\xF0\xA6 \xF9\r\n", "1125"},
      {"--from fortune --codepage 855", "", "\x85\xE9 \x8C\r\n", "855"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.arguments) + " " + c.environment);
    EXPECT_EQ(Run(std::string(c.arguments) + " < in.txt", c.environment), 0) << errors_;
    EXPECT_EQ(output_, c.collection);
    EXPECT_EQ(errors_, "tagtool: read 1 saying from standard input, wrote 1 in code page " +
                           std::string(c.page) + "\n");
  }
  EXPECT_EQ(Run("--codepage 1252 in.txt"), 2);
  EXPECT_EQ(errors_,
            "tagtool: --codepage takes one of 437, 737, 850, 852, 855, 857, 866, 1125, not "
            "'1252'\n");
  EXPECT_EQ(Run("in.txt", "TAGLINES_CODEPAGE=7"), 0);
  EXPECT_EQ(errors_,
            "tagtool: TAGLINES_CODEPAGE=7 is not one of 437, 737, 850, 852, 855, 857, 866, 1125; "
            "using the default\ntagtool: read 1 saying from in.txt, wrote 0 in code page 437; left "
            "out 1 with nothing the code page can show\n");
}

TEST_F(TagtoolOutputFile, ReplacesAFileOnlyWithForce) {
  directory_.scratch().Write("in.txt", "new\n");
  directory_.scratch().Write("tags.dat", "old\r\n");
  EXPECT_EQ(Run("in.txt -o tags.dat"), 2);
  EXPECT_EQ(errors_, "tagtool: tags.dat: exists already (--force replaces it)\n");
  EXPECT_EQ(File("tags.dat"), "old\r\n");

  chmod((folder() / "tags.dat").c_str(), 0640);
  EXPECT_EQ(Run("in.txt -o tags.dat --force"), 0) << errors_;
  EXPECT_EQ(File("tags.dat"), "new\r\n");
  EXPECT_EQ(output_, "");
  struct stat status {};
  stat((folder() / "tags.dat").c_str(), &status);
  EXPECT_EQ(status.st_mode & 0777, 0640u);
  EXPECT_EQ(Names(), (std::set<std::string>{"in.txt", "tags.dat"}));
}

// The tool's side of the writer's refusals (whole_file_test.cpp has every kind of target):
// what --force cannot replace, and a folder that is not there, are refused with the reason,
// with --force or without, exit status 2 and one line, before any input is opened (there is no
// missing.txt), and nothing is left changed.
TEST_F(TagtoolOutputFile, RefusesWhatForceCannotReplaceBeforeReading) {
  std::filesystem::create_directory(folder() / "folder");
  ASSERT_EQ(mkfifo("fifo", 0600), 0);
  std::filesystem::create_symlink("nowhere", folder() / "dangling");
  directory_.scratch().Write("one.dat", "old\r\n");
  std::filesystem::create_hard_link(folder() / "one.dat", folder() / "two.dat");
  const std::set<std::string> names = Names();
  const struct {
    const char* output;
    const char* why;
  } cases[] = {
      {"folder", "is a folder, not a plain file; left as it is"},
      {"/dev/null", "is a device, not a plain file; left as it is"},
      {"fifo", "is a FIFO, not a plain file; left as it is"},
      {"dangling", "is a broken symbolic link"},
      {"two.dat", "has 2 names (hard links), which a new file would part; left as it is"},
      {"no/such/tags.dat", "the folder no/such does not exist (mkdir -p makes it)"},
  };
  for (const auto& c : cases) {
    for (const std::string force : {"", " --force"}) {
      SCOPED_TRACE(c.output + force);
      EXPECT_EQ(Run("missing.txt -o " + std::string(c.output) + force), 2);
      EXPECT_EQ(errors_, "tagtool: " + std::string(c.output) + ": " + c.why + "\n");
    }
  }
  EXPECT_EQ(Names(), names);
  EXPECT_EQ(File("one.dat"), "old\r\n");
  struct stat status {};
  ASSERT_EQ(lstat("/dev/null", &status), 0);
  EXPECT_TRUE(S_ISCHR(status.st_mode));
}

// A link is written through, and the file it leads to is replaced only with --force.
TEST_F(TagtoolOutputFile, WritesThroughALink) {
  directory_.scratch().Write("in.txt", "new\n");
  directory_.scratch().Write("real.dat", "old\r\n");
  std::filesystem::create_symlink("real.dat", folder() / "tags.dat");
  EXPECT_EQ(Run("in.txt -o tags.dat"), 2);
  EXPECT_EQ(errors_, "tagtool: tags.dat: exists already (--force replaces it)\n");
  EXPECT_EQ(Run("in.txt -o tags.dat --force"), 0) << errors_;
  EXPECT_TRUE(std::filesystem::is_symlink(folder() / "tags.dat"));
  EXPECT_EQ(File("real.dat"), "new\r\n");
}

TEST_F(TagtoolOutputFile, LeavesNothingAfterAFailure) {
  directory_.scratch().Write("bad.txt", "fine\n\xff\n");
  EXPECT_EQ(Run("bad.txt -o tags.dat"), 2);
  EXPECT_EQ(errors_,
            "tagtool: bad.txt:2: not valid UTF-8 (--encoding names another, such as --encoding "
            "latin1)\n");
  directory_.scratch().Write("many.txt", Sayings(701));
  EXPECT_EQ(Run("many.txt -o tags.dat"), 2);
  EXPECT_EQ(Names(), (std::set<std::string>{"bad.txt", "many.txt"}));

  // A rename that fails after the bytes were written takes its temporary file with it.
  std::filesystem::create_directories(folder() / "tags.dat" / "inside");
  EXPECT_THROW(tagtool::WriteFileWhole((folder() / "tags.dat").string(), "x\r\n", true),
               tagtool::ToolError);
  EXPECT_EQ(Names(), (std::set<std::string>{"bad.txt", "many.txt", "tags.dat"}));
}

}  // namespace
}  // namespace taglines::test
