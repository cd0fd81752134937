// saylet on the sim host: the timeout argument, the dialog's answers to ticks, clicks, keys
// and close requests in virtual time, where the dialog goes and where the pointer goes, the
// version message, the run-time error box, and what an odd collection shows.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/sim/sim_host.h"
#include "programs/saylet/saylet.h"

namespace taglines::test {
namespace {

using sim::SimInput;
using sim::SimOutcome;
using sim::SimSetup;

// QuoteShown looks for this control id to read the quotation off a snapshot.
constexpr int16_t kQuoteTextId = 100;
// BIOS key words: scan code, then character code.
constexpr uint16_t kEnterKeyWord = 0x1C0D;
constexpr uint16_t kEscKeyWord = 0x011B;
// A key the dialog has no answer for, used to show that other keys leave the count alone.
constexpr uint16_t kLetterAKeyWord = 0x1E61;

// Text that is not wholly a number, or that does not fit in 32 bits, gives the default of 5. A
// number that does fit is cut to its low 16 bits: 70000 - 65536 = 4464, -2147483648 becomes 0 and
// $FFFFFFFF becomes -1. A leading $ means hexadecimal, after the sign if there is one.
TEST(SayletTimeoutArgument, ReadsTheFirstArgumentAsAWholeNumber) {
  struct Case {
    const char* command_line;
    int16_t seconds;
  };
  const Case cases[] = {
      {"", 5},           {"12", 12},         {"12 30", 12},     {"+7", 7},         {"$1e", 30},
      {"$1E", 30},       {"12x", 5},         {"x", 5},          {"70000", 4464},   {"0", 0},
      {"-3", -3},        {"  \t 9", 9},      {"+", 5},          {"$", 5},          {"-$2", -2},
      {"2147483648", 5}, {"-2147483648", 0}, {"$FFFFFFFF", -1}, {"$100000000", 5}, {"\"7\"", 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadTimeoutSeconds(c.command_line), c.seconds) << '"' << c.command_line << '"';
  }
}

// A run of saylet in `directory` with `tail` on its command line and `script` as the user.
class SayletRun : public ::testing::Test {
 protected:
  // Only the tail, the script and the directory are replaced on each call. Whatever else a test
  // puts in setup_ (desktop, font, settings, poll limit) carries over to its later runs, so loops
  // must set again what they vary.
  SimOutcome Run(const std::string& tail, std::vector<SimInput> script = {}) {
    setup_.command_tail = tail;
    setup_.script = std::move(script);
    setup_.directory = scratch_.path();
    return sim::RunProgram(setup_, SayletMain);
  }
  // Call this before Run or DialogFrame. The file stays in the scratch directory for every later
  // run of the same test.
  void Collection(const std::string& bytes) { scratch_.Write("tags.dat", bytes); }

  // `buttons` is the state from that moment on: 1 is left down, 2 is right down and 0 is released.
  // A full click therefore takes two inputs.
  static SimInput Click(uint64_t ms, uint16_t buttons) {
    return SimInput::Buttons(0, buttons).AtMilliseconds(ms);
  }
  static SimInput Snapshot(uint64_t ms) { return SimInput::SnapshotAt(0).AtMilliseconds(ms); }
  // A control that is missing gives a text of its own, so it can't pass for an empty quotation
  // where a test expects "". With no window at all, at(0) throws and the test fails.
  static std::string QuoteShown(const sim::DesktopPicture& desktop) {
    for (const auto& control : desktop.windows.at(0).controls) {
      if (control.id == kQuoteTextId) return control.text;
    }
    return "(no text control)";
  }
  // Where the dialog stands once it is shown.
  RECT DialogFrame() {
    // This is a whole separate run of the program, so the collection and any desktop or font
    // settings must be in place first.
    const SimOutcome probe = Run("", {Snapshot(5)});
    // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a
    // function that returns a RECT. The empty case is handled by the next statement.
    EXPECT_EQ(probe.desktop_snapshots.size(), 1u);
    return probe.desktop_snapshots.empty() ? RECT{}
                                           : probe.desktop_snapshots[0].windows.at(0).frame;
  }
  // A point inside the dialog whose frame is `frame`.
  static std::pair<int16_t, int16_t> Inside(const RECT& frame) {
    // The casts are needed because the sums are wider than int16_t and braces refuse a narrowing
    // conversion.
    return {static_cast<int16_t>(frame.left + 30), static_cast<int16_t>(frame.top + 20)};
  }

  // GoogleTest builds a new fixture for each test, so no test sees the collection or the settings
  // of another.
  sim::ScratchDirectory scratch_;
  SimSetup setup_;
};

// The tails cover the default, a plain number, a malformed number that falls back to 5 and a
// second argument that is ignored.
TEST_F(SayletRun, ClosesOnTheNthTick) {
  Collection("Only one saying\r\n");
  struct Case {
    const char* tail;
    uint64_t closes_at_ms;
  };
  for (const Case c : {Case{"", 5000}, Case{" 2", 2000}, Case{" 12x", 5000}, Case{" 1 9", 1000}}) {
    const SimOutcome outcome = Run(c.tail);
    EXPECT_EQ(outcome.exit_code, 0) << c.tail;
    EXPECT_EQ(outcome.elapsed_us / 1000, c.closes_at_ms) << c.tail;
  }
}

// The count must come round to the timeout in 16 bits: 0 is met again after 65,536 ticks, and -3
// is the same bits as 65,533. At one tick a second that is 65,536,000 and 65,533,000 ms.
TEST_F(SayletRun, ZeroAndNegativeTimeoutsWaitForTheCountToWrapAround) {
  Collection("Patience\r\n");
  setup_.max_polls = 200'000;
  EXPECT_EQ(Run(" 0").elapsed_us / 1000, 65'536'000u);
  EXPECT_EQ(Run(" -3").elapsed_us / 1000, 65'533'000u);
}

TEST_F(SayletRun, ARightClickRestartsTheCountOnTheTimersRhythm) {
  Collection("first\r\nsecond\r\n");
  const auto [x, y] = Inside(DialogFrame());
  // Clicked at 4.5 s: the ticks stay on the whole seconds, so the fifth one after it is at 9 s.
  const SimOutcome outcome =
      Run("", {SimInput::MouseAt(0, x, y).AtMilliseconds(4400), Click(4500, 2), Click(4550, 0)});
  EXPECT_EQ(outcome.exit_code, 0);
  // Without the restart the run would end at 5000 ms, and with a timer started afresh by the click
  // it would end at 9500 ms.
  EXPECT_EQ(outcome.elapsed_us / 1000, 9000u);
}

TEST_F(SayletRun, RightClicksShowQuotationsFromTheWholeCollection) {
  Collection("one\r\ntwo\r\n");
  const auto [x, y] = Inside(DialogFrame());
  std::vector<SimInput> script = {SimInput::MouseAt(0, x, y).AtMilliseconds(10)};
  // Clicks 70 ms apart fall into different ticks of the clock the generator is seeded from.
  for (uint64_t ms = 100; ms < 3000; ms += 70) {
    script.push_back(Click(ms, 2));
    script.push_back(Click(ms + 20, 0));
    script.push_back(Snapshot(ms + 30));
  }
  const SimOutcome outcome = Run("", script);
  // Which quotation a click picks is not fixed here, so the test asks only that both turn up
  // somewhere among the pictures.
  bool saw_one = false, saw_two = false;
  for (const auto& desktop : outcome.desktop_snapshots) {
    saw_one |= QuoteShown(desktop) == "one";
    saw_two |= QuoteShown(desktop) == "two";
  }
  EXPECT_TRUE(saw_one && saw_two);
}

TEST_F(SayletRun, LeftClickCommandKeysAndCloseRequestEndItAtOnce) {
  Collection("Goodbye\r\n");
  const RECT frame = DialogFrame();
  const auto [x, y] = Inside(frame);
  struct Case {
    const char* name;
    std::vector<SimInput> script;
  };
  // The left clicks are never released in these scripts, so it is the press that must end the run.
  const std::vector<Case> cases = {
      {"left click inside", {SimInput::MouseAt(0, x, y).AtMilliseconds(1000), Click(1500, 1)}},
      {"left click on the frame",
       {SimInput::MouseAt(0, frame.left, frame.top).AtMilliseconds(1000), Click(1500, 1)}},
      {"Enter", {SimInput::Key(0, kEnterKeyWord).AtMilliseconds(1500)}},
      {"Esc", {SimInput::Key(0, kEscKeyWord).AtMilliseconds(1500)}},
      {"close request", {SimInput::CloseAt(0).AtMilliseconds(1500)}},
  };
  for (const Case& c : cases) {
    const SimOutcome outcome = Run("", c.script);
    EXPECT_EQ(outcome.exit_code, 0) << c.name;
    EXPECT_EQ(outcome.elapsed_us / 1000, 1500u) << c.name;
  }
  // Other keys, and a click outside the dialog, change nothing.
  const SimOutcome outcome =
      Run("", {SimInput::Key(0, kLetterAKeyWord).AtMilliseconds(1500),
               SimInput::MouseAt(0, 1, 1).AtMilliseconds(1600), Click(1700, 1)});
  // The full five seconds also show that neither input restarted the count.
  EXPECT_EQ(outcome.elapsed_us / 1000, 5000u);
}

TEST_F(SayletRun, TheDialogIsCentredTopmostAndShownWithThePointerNearItsCorner) {
  Collection("Centre stage\r\n");
  struct Case {
    int16_t desktop_width, desktop_height;
    uint8_t advance, height;  // of every glyph of the dialog font
  };
  // The built-in font's 8 × 8 gives a 308 × 51 dialog; 7 × 9 gives 271 × 56.
  const Case cases[] = {{640, 480, 8, 8}, {641, 479, 8, 8}, {1024, 768, 7, 9}, {1023, 767, 7, 9}};
  for (const Case& c : cases) {
    win::RasterFont font;
    font.height = c.height;
    for (auto& glyph : font.glyphs) {
      glyph.advance = c.advance;
      glyph.coverage.assign(size_t{c.advance} * c.height, 0);
    }
    setup_.desktop = {c.desktop_width, c.desktop_height};
    setup_.dialog_font = font;
    const SimOutcome outcome = Run("", {Snapshot(10)});
    ASSERT_EQ(outcome.desktop_snapshots.size(), 1u);
    const win::WindowSummary& dialog = outcome.desktop_snapshots[0].windows.at(0);
    // Dialog units are quarters of the character width and eighths of its height, rounded to
    // nearest, plus a 4-pixel border on each side. For 8 × 8: 1202 / 4 + 8 = 308 and 348 / 8 + 8 =
    // 51.
    const int width = (150 * c.advance + 2) / 4 + 8;
    const int height = (43 * c.height + 4) / 8 + 8;
    // Each half is cut to a whole number before subtracting, and this shows in the result: for 480
    // and 51, 240 - 25 = 215, while (480 - 51) / 2 would be 214.
    const int x = c.desktop_width / 2 - width / 2;
    const int y = c.desktop_height / 2 - height / 2;
    EXPECT_EQ(dialog.frame.left, x) << c.desktop_width;
    EXPECT_EQ(dialog.frame.top, y) << c.desktop_height;
    EXPECT_EQ(dialog.frame.right - dialog.frame.left, width);
    EXPECT_EQ(dialog.frame.bottom - dialog.frame.top, height);
    EXPECT_TRUE(dialog.visible);
    EXPECT_TRUE(dialog.topmost);
    EXPECT_TRUE(dialog.three_d);
    EXPECT_EQ(dialog.title, "Thought for the day...");
    EXPECT_EQ(outcome.mouse.x, x + width - 10);
    EXPECT_EQ(outcome.mouse.y, y + height - 10);
  }
}

TEST_F(SayletRun, TheDialogLooksAsDrawnWithTheQuotationCentred) {
  Collection("Hi\r\n");
  const SimOutcome outcome = Run("", {Snapshot(10)});
  ASSERT_EQ(outcome.desktop_snapshots.size(), 1u);
  const sim::DesktopPicture& desktop = outcome.desktop_snapshots[0];
  const RECT frame = desktop.windows.at(0).frame;  // 308 × 51 at (166, 215)
  // Coordinates count from the dialog's outer corner, so -1 is on the desktop. The 4 added in many
  // places below steps over the border to the client area.
  const auto at = [&](int x, int y) { return desktop.picture.At(frame.left + x, frame.top + y); };
  struct Probe {
    const char* what;
    int x, y;
    uint32_t colour;
  };
  const Probe probes[] = {
      {"desktop left of the dialog", -1, 10, 0x008080},
      {"outline", 0, 0, 0x000000},
      {"raised bevel, upper left", 1, 1, 0xFFFFFF},
      {"raised bevel, lower right", 306, 49, 0x808080},
      {"face", 5, 5, 0xC0C0C0},
      {"gray frame, top edge", 4 + 8, 4 + 4, 0x808080},
      {"gray frame, bottom edge", 4 + 8, 4 + 38, 0xFFFFFF},
      {"face inside the frame", 4 + 10, 4 + 8, 0xC0C0C0},
  };
  for (const Probe& p : probes) EXPECT_EQ(at(p.x, p.y), p.colour) << p.what;
  // "Hi" is 16 pixels wide, centred in the 260 pixels of the text control at x 20 (client).
  int leftmost = 1000, rightmost = -1;
  for (int x = 4 + 20; x < 4 + 280; ++x) {
    for (int y = 4 + 12; y < 4 + 12 + 8; ++y) {
      if (at(x, y) != 0x000000) continue;
      leftmost = std::min(leftmost, x);
      rightmost = std::max(rightmost, x);
    }
  }
  // (260 - 16) / 2 = 122 pixels are left free on either side of the text.
  EXPECT_GE(leftmost, 4 + 20 + 122);
  EXPECT_LE(rightmost, 4 + 20 + 122 + 16);
}

TEST_F(SayletRun, OnWindows30OnlyTheVersionMessageShows) {
  Collection("Never shown\r\n");
  struct Case {
    uint16_t version;
    bool message;
  };
  // The major version is in the low byte and the minor in the high byte: 0x0A03 is 3.10 and 0x0003
  // is 3.0. Version 4.0, 0x0004, is the smaller word than 3.10 but must still pass.
  for (const Case c :
       {Case{0x0003, true}, Case{0x0002, true}, Case{0x0A03, false}, Case{0x0004, false}}) {
    setup_.settings.windows_version = c.version;
    const SimOutcome outcome = Run("", {Snapshot(10)});
    EXPECT_EQ(outcome.exit_code, 0);
    if (c.message) {
      ASSERT_EQ(outcome.message_boxes.size(), 1u) << c.version;
      EXPECT_EQ(outcome.message_boxes[0].text, "This program requires Windows 3.1 or later");
      EXPECT_EQ(outcome.message_boxes[0].caption, "Saylet");
      EXPECT_EQ(outcome.message_boxes[0].style, 0x0010);
      // The run is over at virtual time 0, before the picture due at 10 ms.
      EXPECT_TRUE(outcome.desktop_snapshots.empty());
      EXPECT_EQ(outcome.elapsed_us, 0u);
    } else {
      EXPECT_TRUE(outcome.message_boxes.empty()) << c.version;
      EXPECT_EQ(outcome.elapsed_us / 1000, 5000u);
    }
  }
}

TEST_F(SayletRun, NoRoomForTheTableEndsWithTheRunTimeErrorBox) {
  Collection("Never shown\r\n");
  // An empty heap, and one a single byte short of the 56,700 that are enough below.
  for (const uint32_t heap : {0u, 56'699u}) {
    setup_.settings.global_heap_bytes = heap;
    const SimOutcome outcome = Run("", {Snapshot(10)});
    EXPECT_EQ(outcome.exit_code, 203);
    ASSERT_EQ(outcome.message_boxes.size(), 1u);
    EXPECT_EQ(outcome.message_boxes[0].text, "Runtime error 203 at 0001:0060.");
    EXPECT_EQ(outcome.message_boxes[0].caption, "Error");
    EXPECT_EQ(outcome.message_boxes[0].style, 0x1010);
    EXPECT_TRUE(outcome.desktop_snapshots.empty());
  }
  setup_.settings.global_heap_bytes = 56'700;
  EXPECT_EQ(Run(" 1").exit_code, 0);
}

TEST_F(SayletRun, WithoutQuotationsTheDialogIsEmptyAndARightClickOnlyRestartsTheCount) {
  // The run without a file must come first, since the file stays once written. The second
  // collection starts with the end-of-file character 0x1A, so it holds no quotations either.
  for (const bool file_exists : {false, true}) {
    if (file_exists) Collection("\x1A");
    const SimOutcome probe = Run("", {Snapshot(5)});
    ASSERT_EQ(probe.desktop_snapshots.size(), 1u);
    EXPECT_EQ(QuoteShown(probe.desktop_snapshots[0]), "");
    const auto [x, y] = Inside(probe.desktop_snapshots[0].windows.at(0).frame);
    const SimOutcome outcome = Run("", {SimInput::MouseAt(0, x, y).AtMilliseconds(2000),
                                        Click(2500, 2), Click(2600, 0), Snapshot(2700)});
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_TRUE(outcome.message_boxes.empty());
    // The click at 2.5 s restarts the count, and the fifth whole second after it is 7 s.
    EXPECT_EQ(outcome.elapsed_us / 1000, 7000u);
    ASSERT_EQ(outcome.desktop_snapshots.size(), 1u);
    EXPECT_EQ(QuoteShown(outcome.desktop_snapshots[0]), "");
  }
}

TEST_F(SayletRun, AZeroByteEndsTheTextAndAnAmpersandStays) {
  // The length is given because a string built from the bare literal would stop at the zero byte:
  // 12 + 1 + 12 + 2 = 27 bytes.
  Collection(std::string("Fish & chips\0 never shown\r\n", 27));
  const SimOutcome outcome = Run("", {Snapshot(10)});
  ASSERT_EQ(outcome.desktop_snapshots.size(), 1u);
  EXPECT_EQ(QuoteShown(outcome.desktop_snapshots[0]), "Fish & chips");
}

}  // namespace
}  // namespace taglines::test
