// deskquote on the sim host: how quotations are laid out, that nothing leaves the text area,
// the dark start-up, and the event loop's answers to clicks and keys.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/sim/sim_host.h"
#include "programs/deskquote/deskquote.h"
#include "programs/quotes/quote_lines.h"
#include "tests/test_support.h"
#include "tests/vga_probes.h"

namespace taglines::test {
namespace {

using sim::SimInput;

TEST(SplitQuotation, FollowsTheHeadAndRestOfWordRule) {
  struct Case {
    const char* name;
    std::string quote;
    std::string line1, line2;
  };
  const std::string a40(40, 'a');
  std::string s41 = std::string(32, 'b') + " " + std::string(8, 'c');  // space at position 33
  std::string s60(60, 'd');
  for (const size_t position : std::vector<size_t>{30, 36, 50}) s60[position - 1] = ' ';
  const std::string s50 = std::string(20, 'e') + " " + std::string(29, 'f');  // no space after 32
  const std::string trailing = std::string(41, 'g') + " ";
  const Case cases[] = {
      {"FortyIsOneLine", a40, a40, ""},
      {"SpaceAt33", s41, std::string(32, 'b'), std::string(8, 'c')},
      {"SpacesAt30And36And50", s60, s60.substr(0, 35), s60.substr(36)},
      {"NoSpaceAfter32", s50, s50.substr(0, 32), s50.substr(32)},
      {"OnlyTheLastIsASpace", trailing, std::string(41, 'g'), ""},
      {"Empty", "", "", ""},
  };
  for (const Case& c : cases) {
    const QuoteLines lines = SplitQuotation(c.quote);
    EXPECT_EQ(lines.Line1, c.line1) << c.name;
    EXPECT_EQ(lines.Line2, c.line2) << c.name;
  }
}

TEST(SplitQuotation, LinesThatWouldNotFitAreLaidOutAgainToFit) {
  const std::string words =
      "An eighty character saying made of words that are somewhat long, "
      "indeed enough.";
  const std::vector<std::string> quotes = {
      std::string(80, 'x'),                                  // no space at all
      std::string(32, 'y') + std::string(20, 'z') + " end",  // long word after the head
      "short " + std::string(74, 'w'),                       // a long word at the end
      std::string(10, 'q') + " " + std::string(60, 'r') + " " + std::string(8, 's'),
      words.substr(0, 80),
  };
  for (const std::string& quote : quotes) {
    const QuoteLines lines = SplitQuotation(quote);
    EXPECT_LE(lines.Line1.size(), MaxLineCharacters) << quote;
    EXPECT_LE(lines.Line2.size(), MaxLineCharacters) << quote;
    // Nothing is lost but, at most, the one space the lines were split at.
    const size_t shown = lines.Line1.size() + lines.Line2.size();
    EXPECT_TRUE(shown == quote.size() || shown + 1 == quote.size()) << quote;
    EXPECT_EQ(
        std::string(lines.Line1) + (shown < quote.size() ? " " : "") + std::string(lines.Line2),
        quote);
  }
}

// Columns of the text area's row `y` that hold colour `colour`, as (first, last); (-1, -1)
// when none.
std::pair<int, int> ColumnsOf(const machine::Vga& vga, int y, int colour) {
  int first = -1, last = -1;
  for (int x = 150; x <= 488; ++x) {
    if (PixelAt(vga, x, y) != colour) continue;
    if (first < 0) first = x;
    last = x;
  }
  return {first, last};
}

class DeskquoteTest : public ::testing::Test {
 protected:
  // Runs deskquote on `collection` (none when nullopt) until the script is done and it
  // stalls, or until it ends.
  sim::SimOutcome Run(const std::optional<std::string>& collection, sim::SimSetup setup = {}) {
    if (collection) scratch_.Write("tags.dat", *collection);
    setup.directory = scratch_.path();
    if (setup.max_polls == sim::SimSetup{}.max_polls) setup.max_polls = 3000;
    return sim::RunProgram(setup, DeskquoteMain);
  }

  sim::ScratchDirectory scratch_;
};

TEST_F(DeskquoteTest, LinesAreCentredOn320WithTopsAt230And240) {
  struct Case {
    const char* name;
    std::string quote;
    int line1_first, line1_last, line2_first, line2_last;  // white columns; -1 none
  };
  const std::string block = "\xdb";  // a full 8×8 block shows where each character lies
  auto blocks = [&](size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += block;
    return s;
  };
  const Case cases[] = {
      {"Forty", blocks(40), 160, 479, -1, -1},
      {"FortyOneSplitAt33", blocks(32) + " " + blocks(8), 192, 447, 288, 351},
      {"FortyTwoFillTheArea", blocks(42) + " " + blocks(3), 152, 487, 308, 331},
  };
  sim::SimSetup away;  // the pointer off the text
  away.script = {SimInput::MouseAt(1, 10, 400)};
  for (const Case& c : cases) {
    const sim::SimOutcome out = Run(c.quote + "\r\n", away);
    EXPECT_EQ(ColumnsOf(out.vga, 233, 15), std::make_pair(c.line1_first, c.line1_last)) << c.name;
    EXPECT_EQ(ColumnsOf(out.vga, 243, 15), std::make_pair(c.line2_first, c.line2_last)) << c.name;
    // The shadow shows one pixel right of and below the text.
    EXPECT_EQ(PixelAt(out.vga, c.line1_last + 1, 238), 8) << c.name;
    EXPECT_EQ(PixelAt(out.vga, c.line1_first, 230), 15) << c.name;
    EXPECT_EQ(PixelAt(out.vga, c.line1_first, 229), 7) << c.name;
  }
}

// The pixels of `a` and `b` that differ outside the text area, counted.
size_t DifferencesOutsideTheTextArea(const machine::Vga& a, const machine::Vga& b) {
  size_t differing = 0;
  for (int y = 0; y < machine::kScreenHeight; ++y) {
    for (int x = 0; x < machine::kScreenWidth; ++x) {
      const bool inside = x >= 150 && x <= 488 && y >= 210 && y <= 270;
      if (!inside && PixelAt(a, x, y) != PixelAt(b, x, y)) ++differing;
    }
  }
  return differing;
}

TEST_F(DeskquoteTest, NothingIsDrawnOutsideTheTextArea) {
  sim::SimSetup away;  // the pointer off the window, so it covers nothing there
  away.script = {SimInput::MouseAt(1, 10, 400)};
  const sim::SimOutcome empty = Run("", away);
  for (const std::string& quote :
       {std::string(80, '\xdb'), std::string(32, '\xdb') + std::string(20, 'W') + " end",
        "x " + std::string(78, '\xdb')}) {
    const sim::SimOutcome out = Run(quote + "\r\n", away);
    EXPECT_EQ(DifferencesOutsideTheTextArea(out.vga, empty.vga), 0u) << quote;
    EXPECT_NE(ColumnsOf(out.vga, 233, 15).first, -1) << quote;
  }
}

TEST_F(DeskquoteTest, EmptyOrMissingCollectionShowsNoText) {
  sim::SimSetup away;
  away.script = {SimInput::MouseAt(1, 10, 400), SimInput::MouseAt(50, 300, 240),
                 SimInput::Buttons(60, 2), SimInput::Buttons(80, 0),
                 SimInput::MouseAt(90, 10, 400)};
  for (const std::optional<std::string>& collection :
       {std::optional<std::string>(), std::optional<std::string>("")}) {
    const sim::SimOutcome out = Run(collection, away);
    EXPECT_EQ(out.exit_code, sim::SimOutcome::kStalled);
    for (int y = 211; y < 270; ++y) {
      for (int x = 151; x < 488; ++x) ASSERT_EQ(PixelAt(out.vga, x, y), 7) << x << "," << y;
    }
  }
}

TEST_F(DeskquoteTest, ThePaletteStaysDarkUntilTheWindowIsFinished) {
  sim::SimSetup setup;
  for (uint64_t poll = 1; poll <= 40; ++poll) setup.script.push_back(SimInput::SnapshotAt(poll));
  const sim::SimOutcome out = Run("Hello\r\n", setup);
  bool seen_window = false;
  for (const sim::VgaPicture& picture : out.snapshots) {
    const bool window_drawn = PixelAt(picture.vga, 142, 188) == 15;
    const bool dark = std::all_of(picture.vga.palette.begin() + 1, picture.vga.palette.end(),
                                  [](uint8_t c) { return c == 0; });
    const bool text_drawn = ColumnsOf(picture.vga, 233, 15).first != -1;
    if (window_drawn && !text_drawn) {
      EXPECT_TRUE(dark) << "poll " << picture.poll;
    }
    if (window_drawn && text_drawn && !dark) {
      seen_window = true;
      EXPECT_EQ(picture.vga.palette[7], 15) << "poll " << picture.poll;
      EXPECT_EQ(picture.vga.palette[4], 12);
    }
  }
  EXPECT_TRUE(seen_window) << "the finished window is shown with its palette";
  // The credit line, dark grey in the small font, at the bottom.
  bool credit = false;
  for (int x = 250; x < 600; ++x) credit = credit || PixelAt(out.vga, x, 468) == 8;
  EXPECT_TRUE(credit);
  // Neither the date line nor the clock.
  for (int y = 10; y <= 20; ++y) {
    for (int x = 320; x <= 573; ++x) ASSERT_EQ(PixelAt(out.vga, x, y), 0) << x << "," << y;
  }
}

// The text area's content in a snapshot, as a string.
std::string TextArea(const machine::Vga& vga) {
  std::string area;
  for (int y = 230; y < 250; ++y) {
    for (int x = 151; x < 488; ++x) area += static_cast<char>('a' + PixelAt(vga, x, y));
  }
  return area;
}

TEST_F(DeskquoteTest, AHeldRightButtonShowsExactlyOneNewQuotation) {
  sim::SimSetup setup;
  // Pressed a while after the start: a quotation shown within the same tick of the DOS clock
  // as the first would be the same one.
  setup.script = {SimInput::MouseAt(1, 200, 260), SimInput::Buttons(300, 2),
                  SimInput::Buttons(700, 0)};
  for (uint64_t poll = 250; poll <= 800; poll += 5)
    setup.script.push_back(SimInput::SnapshotAt(poll));
  std::string collection;
  for (int i = 0; i < 700; ++i) collection += "Saying number " + std::to_string(i) + "\r\n";
  const sim::SimOutcome out = Run(collection, setup);
  int changes = 0;
  for (size_t i = 1; i < out.snapshots.size(); ++i) {
    if (TextArea(out.snapshots[i].vga) != TextArea(out.snapshots[i - 1].vga)) ++changes;
  }
  EXPECT_EQ(changes, 1);
}

TEST_F(DeskquoteTest, EventLoop) {
  struct Case {
    const char* name;
    std::vector<SimInput> script;
    bool mouse;
    int exit_code;
    uint64_t polls_at_most;  // 0: no limit
  };
  const std::vector<Case> cases = {
      {"LeftClickInsideEnds",
       {SimInput::MouseAt(1, 300, 240), SimInput::Buttons(40, 1), SimInput::Buttons(50, 0)},
       true,
       0,
       0},
      {"LeftClickOnTheEdgeDoesNothing",
       {SimInput::MouseAt(1, 150, 240), SimInput::Buttons(40, 1), SimInput::Buttons(50, 0)},
       true,
       sim::SimOutcome::kStalled,
       0},
      {"LeftPressLeavingTheAreaDoesNothing",
       {SimInput::MouseAt(1, 300, 240), SimInput::Buttons(40, 1), SimInput::MouseAt(45, 300, 300),
        SimInput::Buttons(50, 0)},
       true,
       sim::SimOutcome::kStalled,
       0},
      {"CloseButtonEnds",
       {SimInput::MouseAt(1, 460, 200), SimInput::Buttons(40, 1), SimInput::Buttons(50, 0)},
       true,
       0,
       0},
      {"EscEndsWithinThePass", {SimInput::Key(100, 0x011B)}, true, 0, 110},
      {"CtrlF10DoesNothing", {SimInput::Key(100, 0x6700)}, true, sim::SimOutcome::kStalled, 0},
      {"KeyboardModeSpaceInsideEnds", {SimInput::Key(100, 0x3920)}, false, 0, 0},
      {"KeyboardModeSpaceOnTheNextPollEnds", {SimInput::Key(101, 0x3920)}, false, 0, 0},
      {"KeyboardModeSpaceTwoPollsLaterEnds", {SimInput::Key(102, 0x3920)}, false, 0, 0},
      {"KeyboardModeEscEnds", {SimInput::Key(100, 0x011B)}, false, 0, 0},
  };
  for (const Case& c : cases) {
    sim::SimSetup setup;
    setup.settings.mouse_installed = c.mouse;
    setup.script = c.script;
    const sim::SimOutcome out = Run("A saying\r\n", setup);
    EXPECT_EQ(out.exit_code, c.exit_code) << c.name;
    if (c.polls_at_most) {
      EXPECT_LE(out.polls, c.polls_at_most) << c.name;
    }
    if (c.exit_code == 0) {
      EXPECT_EQ(out.text.mode, machine::kMode80ColumnColourText) << c.name;
    }
  }
}

TEST_F(DeskquoteTest, KeyboardModeMovesThePointerAndEnterShowsAnotherQuotation) {
  std::string collection;
  for (int i = 0; i < 700; ++i) collection += "Saying number " + std::to_string(i) + "\r\n";
  // Enter shows another quotation whichever of the loop's polls reads it.
  for (uint64_t enter : {300u, 301u, 302u}) {
    sim::SimSetup setup;
    setup.settings.mouse_installed = false;
    for (uint64_t poll = 100; poll < 120; ++poll)
      setup.script.push_back(SimInput::Key(poll, 0x4B00));
    setup.script.push_back(SimInput::SnapshotAt(150));
    setup.script.push_back(SimInput::Key(enter, 0x1C0D));
    setup.script.push_back(SimInput::SnapshotAt(360));
    const sim::SimOutcome out = Run(collection, setup);
    ASSERT_EQ(out.snapshots.size(), 2u);
    // Twenty steps of 8 to the left: the arrow's tip at (161, 241).
    EXPECT_EQ(PixelAt(out.snapshots[0].vga, 161, 241), 15) << enter;
    EXPECT_NE(TextArea(out.snapshots[0].vga), TextArea(out.snapshots[1].vga)) << enter;
  }
}

}  // namespace
}  // namespace taglines::test
