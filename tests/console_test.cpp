// linequote from start to end on the sim host: where the quotation lands on the text screen,
// in which attribute, where the cursor ends, scrolling, and how the program ends.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/host/sim/sim_host.h"
#include "programs/linequote/linequote.h"
#include "tests/test_support.h"

namespace taglines::test {
namespace {

using namespace std::string_literals;

// Cells filled with letters in attribute 0x07, so that what the program leaves alone shows.
std::vector<uint8_t> LetteredCells(unsigned columns, unsigned rows) {
  // A cell takes two bytes, the character first and its attribute second, so the loop steps by
  // two.
  std::vector<uint8_t> cells(columns * rows * 2);
  for (size_t i = 0; i < cells.size(); i += 2) {
    // i / 2 / columns is the row, so a whole row holds one letter: row 0 is 'a', row 5 is 'f', row
    // 25 is 'z', and row 26 starts again at 'a'. A test can thus tell from a letter which row a
    // cell came from, even after scrolling.
    cells[i] = static_cast<uint8_t>('a' + (i / 2 / columns) % 26);
    cells[i + 1] = 0x07;
  }
  return cells;
}

// Returns the characters of columns from up to but not including to, without their attributes. A
// to of 0 stands for the full width of the screen.
std::string RowText(const machine::TextScreen& screen, unsigned row, unsigned from = 0,
                    unsigned to = 0) {
  if (to == 0) to = screen.columns;
  std::string text;
  for (unsigned c = from; c < to; ++c)
    text += static_cast<char>(screen.memory[machine::CellOffset(screen, row, c)]);
  return text;
}

uint8_t AttributeAt(const machine::TextScreen& screen, unsigned row, unsigned column) {
  return screen.memory[machine::CellOffset(screen, row, column) + 1];
}

// The test framework builds a new fixture for each test, so tests share no files. Runs within one
// test do share the scratch folder: a tags.dat written by an earlier Run is still there for a
// later one that passes nullopt.
class LinequoteTest : public ::testing::Test {
 protected:
  // Runs linequote with `collection` as "tags.dat" (none when nullopt) on `setup`'s screen.
  sim::SimOutcome Run(const std::optional<std::string>& collection, sim::SimSetup setup = {}) {
    if (collection) scratch_.Write("tags.dat", *collection);
    // setup is a copy, so the caller's own stays unchanged and can be used for another Run.
    setup.directory = scratch_.path();
    return sim::RunProgram(setup, LinequoteMain);
  }

  sim::ScratchDirectory scratch_;
};

TEST_F(LinequoteTest, PrintsAtTheCursorInWhiteWithoutClearing) {
  sim::SimSetup setup;
  setup.cells = LetteredCells(80, 25);
  setup.cursor_row = 5;
  setup.cursor_column = 0;
  const sim::SimOutcome out = Run("Hello there\r\n", setup);
  EXPECT_EQ(out.exit_code, 0);
  EXPECT_EQ(out.standard_output, "");
  EXPECT_EQ(out.mode_sets, 0u);
  // The text is 11 characters long; the twelfth cell still holds the 'f' of row 5, which shows
  // that the rest of the row is not blanked.
  EXPECT_EQ(RowText(out.text, 5, 0, 12), "Hello theref");
  EXPECT_EQ(AttributeAt(out.text, 5, 0), 0x0F);
  EXPECT_EQ(AttributeAt(out.text, 5, 10), 0x0F);
  EXPECT_EQ(AttributeAt(out.text, 5, 11), 0x07);
  EXPECT_EQ(RowText(out.text, 4), std::string(80, 'e'));
  EXPECT_EQ(RowText(out.text, 6), std::string(80, 'g'));
  EXPECT_EQ(out.text.cursor_row, 6);
  EXPECT_EQ(out.text.cursor_column, 0);
}

// The starting cursor row of 9 has no effect here, because the mode switch comes first and the
// text then goes to row 0.
TEST_F(LinequoteTest, FromGraphicsModeSwitchesToColourTextAndPrintsInTheTopRow) {
  sim::SimSetup setup;
  setup.video_mode = machine::kModeVgaGraphics;
  setup.cursor_row = 9;
  const sim::SimOutcome out = Run("Hi\r\n", setup);
  EXPECT_EQ(out.mode_sets, 1u);
  EXPECT_EQ(out.text.mode, machine::kMode80ColumnColourText);
  EXPECT_EQ(RowText(out.text, 0, 0, 3), "Hi ");
  EXPECT_EQ(out.text.cursor_row, 1);
}

// The line end on row 24 moves everything up by one, so the quotation finishes on row 23, followed
// by the 'y' that filled row 24. The row that comes in is blank but coloured: 0x17 keeps its blue
// background and gets a white foreground, 0x1F.
TEST_F(LinequoteTest, OnTheLastRowTheScreenScrollsInWhiteOnTheStartingBackground) {
  sim::SimSetup setup;
  setup.cells = LetteredCells(80, 25);
  for (size_t i = 1; i < setup.cells.size(); i += 2) setup.cells[i] = 0x17;  // grey on blue
  setup.cursor_row = 24;
  const sim::SimOutcome out = Run("Bottom\r\n", setup);
  EXPECT_EQ(RowText(out.text, 0), std::string(80, 'b'));  // the old row 1
  EXPECT_EQ(RowText(out.text, 23, 0, 7), "Bottomy");
  EXPECT_EQ(AttributeAt(out.text, 23, 0), 0x1F);
  EXPECT_EQ(RowText(out.text, 24), std::string(80, ' '));
  EXPECT_EQ(AttributeAt(out.text, 24, 0), 0x1F);
  EXPECT_EQ(out.text.cursor_row, 24);
  EXPECT_EQ(out.text.cursor_column, 0);
}

// The printed attribute keeps bits 4 to 6 of the one under the cursor, drops bit 7 and sets the
// low four bits. For 0xC4 that is 0x40 from the background plus 0x0F, giving 0x4F.
TEST_F(LinequoteTest, TakesTheBackgroundButNotTheBlinkUnderTheCursor) {
  struct Case {
    uint8_t under_cursor, printed;
  };
  for (const Case c : {Case{0x17, 0x1F}, Case{0x87, 0x0F}, Case{0xC4, 0x4F}, Case{0x70, 0x7F}}) {
    sim::SimSetup setup;
    setup.cells = LetteredCells(80, 25);
    // The other cells stay at 0x07, so the expected background can come from nowhere but the
    // cursor's own cell.
    setup.cells[machine::CellOffset(machine::TextScreen{}, 3, 7) + 1] = c.under_cursor;
    setup.cursor_row = 3;
    setup.cursor_column = 7;
    const sim::SimOutcome out = Run("X\r\n", setup);
    EXPECT_EQ(AttributeAt(out.text, 3, 7), c.printed) << int{c.under_cursor};
  }
}

// Writing in the last column moves the cursor to the next row straight away, without waiting for
// another character. After 80 letters on row 2 it is already on row 3, and the line end takes it
// to row 4.
TEST_F(LinequoteTest, WrapsAtOnceAfterTheLastColumn) {
  sim::SimSetup setup;
  setup.cursor_row = 2;
  const sim::SimOutcome full = Run(std::string(80, 'w') + "\r\n", setup);
  EXPECT_EQ(RowText(full.text, 2), std::string(80, 'w'));
  EXPECT_EQ(RowText(full.text, 3), std::string(80, ' '));
  EXPECT_EQ(full.text.cursor_row, 4);  // the line end leaves one empty row

  // Columns 75 to 79 leave room for five letters, so "fgh" continues at the start of row 3.
  setup.cursor_column = 75;
  const sim::SimOutcome wrapped = Run("abcdefgh\r\n", setup);
  EXPECT_EQ(RowText(wrapped.text, 2, 75), "abcde");
  EXPECT_EQ(RowText(wrapped.text, 3, 0, 4), "fgh ");
  EXPECT_EQ(wrapped.text.cursor_row, 4);

  sim::SimSetup narrow;
  narrow.video_mode = machine::kMode40ColumnText;
  narrow.columns = 40;
  const sim::SimOutcome forty = Run(std::string(45, 'n') + "\r\n", narrow);
  EXPECT_EQ(RowText(forty.text, 0), std::string(40, 'n'));
  EXPECT_EQ(RowText(forty.text, 1, 0, 6), "nnnnn ");
}

TEST_F(LinequoteTest, ControlCharacters) {
  struct Case {
    const char* name;
    std::string quote;
    unsigned column;         // cursor column at start, row 1
    std::string row1, row2;  // first 8 cells of rows 1 and 2 afterwards
    unsigned beeps;
  };
  // A lone line feed does not end a quotation in the file; it moves the cursor down in the same
  // column, so "CD" starts at column 2. The s suffix on the glyph strings keeps their zero byte,
  // at which a plain literal would be cut short.
  const Case cases[] = {
      {"LineFeedKeepsTheColumn", "AB\nCD", 0, "AB      ", "  CD    ", 0},
      {"BackspaceOverwrites", "AB\bC", 0, "AC      ", "        ", 0},
      {"BackspaceStopsAtTheFirstColumn", "\b\bA", 0, "A       ", "        ", 0},
      {"BellBeepsAndDrawsNothing", "A\aB", 0, "AB      ", "        ", 1},
      {"OtherControlsAreGlyphs", "\x01\x1b\x09\x7f\x00"s, 0, "\x01\x1b\x09\x7f\x00   "s, "        ",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::SimSetup setup;
    setup.cursor_row = 1;
    setup.cursor_column = static_cast<uint8_t>(c.column);
    const sim::SimOutcome out = Run(c.quote + "\r\n", setup);
    EXPECT_EQ(RowText(out.text, 1, 0, 8), c.row1);
    EXPECT_EQ(RowText(out.text, 2, 0, 8), c.row2);
    EXPECT_EQ(out.beeps, c.beeps);
  }
}

// With no row count to go by, row 24 counts as the last one although the screen has 50. The scroll
// therefore moves the first 25 rows and leaves 'z' in row 25.
TEST_F(LinequoteTest, WithoutARowReportTheScreenHas25Rows) {
  sim::SimSetup setup;
  setup.rows = 50;
  setup.reports_rows = false;
  setup.cells = LetteredCells(80, 50);
  setup.cursor_row = 24;
  const sim::SimOutcome out = Run("Q\r\n", setup);
  EXPECT_EQ(RowText(out.text, 23, 0, 2), "Qy");
  EXPECT_EQ(RowText(out.text, 25), std::string(80, 'z'));  // below row 25: untouched
  EXPECT_EQ(out.text.cursor_row, 24);
}

TEST_F(LinequoteTest, MonochromeModePrintsToo) {
  sim::SimSetup setup;
  setup.video_mode = machine::kModeMonochromeText;
  const sim::SimOutcome out = Run("Mono\r\n", setup);
  EXPECT_EQ(RowText(out.text, 0, 0, 4), "Mono");
  EXPECT_EQ(out.mode_sets, 0u);
}

// The file exists but has no lines. The line end is still written, so the cursor moves to the
// start of row 4 while row 3 keeps its letters.
TEST_F(LinequoteTest, EmptyCollectionPrintsAnEmptyLine) {
  sim::SimSetup setup;
  setup.cells = LetteredCells(80, 25);
  setup.cursor_row = 3;
  setup.cursor_column = 4;
  const sim::SimOutcome out = Run("", setup);
  EXPECT_EQ(out.exit_code, 0);
  EXPECT_EQ(RowText(out.text, 3), std::string(80, 'd'));
  EXPECT_EQ(out.text.cursor_row, 4);
  EXPECT_EQ(out.text.cursor_column, 0);
}

TEST_F(LinequoteTest, PrintsOneOfTheQuotationsAndIgnoresArguments) {
  sim::SimSetup setup;
  setup.command_tail = " 12 /x";
  const sim::SimOutcome out = Run("one\r\ntwo\r\nsix\r\n", setup);
  EXPECT_EQ(out.exit_code, 0);
  const std::string shown = RowText(out.text, 0, 0, 4);
  // Whichever quotation is picked passes; the fourth cell must be blank, so nothing may follow the
  // word.
  EXPECT_TRUE(shown == "one " || shown == "two " || shown == "six ") << shown;
}

TEST_F(LinequoteTest, FailuresEndWithTheReportAndPrintNothing) {
  sim::SimSetup setup;
  setup.video_mode = machine::kModeVgaGraphics;
  // This run has to come before the one that writes tags.dat, or the file would be found.
  const sim::SimOutcome missing = Run(std::nullopt, setup);
  EXPECT_EQ(missing.exit_code, 2);
  EXPECT_EQ(missing.standard_output, "Runtime error 002 at 0001:0010.\r\n");
  EXPECT_EQ(missing.text.mode, machine::kMode80ColumnColourText);  // stays in text mode
  EXPECT_EQ(RowText(missing.text, 0), std::string(80, ' '));

  // Here the file is present, so the failure comes from its number of lines. In both cases the
  // exit code equals the number in the report.
  const sim::SimOutcome too_many = Run(NumberedLines(701));
  EXPECT_EQ(too_many.exit_code, 201);
  EXPECT_EQ(too_many.standard_output, "Runtime error 201 at 0001:0050.\r\n");
  EXPECT_EQ(RowText(too_many.text, 0), std::string(80, ' '));
}

// The break takes effect after the quotation and its line end, so "^C" stands on a row of its own
// in the same white and the cursor goes on to row 2. Unlike a runtime error, this ending writes no
// report to standard output.
TEST_F(LinequoteTest, CtrlBreakEndsWith255OnceTheQuotationIsWritten) {
  sim::SimSetup setup;
  setup.ctrl_break = true;
  setup.keys = {0x1E61, 0x3062};
  const sim::SimOutcome out = Run("Stop\r\n", setup);
  EXPECT_EQ(out.exit_code, 255);
  EXPECT_EQ(RowText(out.text, 0, 0, 5), "Stop ");
  EXPECT_EQ(RowText(out.text, 1, 0, 3), "^C ");
  EXPECT_EQ(AttributeAt(out.text, 1, 0), 0x0F);
  EXPECT_EQ(out.text.cursor_row, 2);
  EXPECT_EQ(out.standard_output, "");
}

}  // namespace
}  // namespace taglines::test
