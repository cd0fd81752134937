// The keyboard word the BIOS stores for a key press, checked against the classic read-key
// service's values for each kind of key and shift state.
#include <cstdio>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/machine/pc_keyboard.h"
#include "tests/gtest_support.h"

namespace taglines::test {
namespace {

using machine::PcKey;
using machine::PcKeyPress;

// One key press and the word expected for it. The shift and lock states are part of the press
// itself, so a case depends on no earlier key.
struct KeyCase {
  const char* name;
  PcKeyPress press;
  // The scan code is in the high byte and the character in the low byte: 0x2267 is scan code 0x22
  // with 'g' (0x67). Zero means that the press stores no word.
  uint16_t word;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of KeyCase;
// without it a failing parameter would be printed as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name;
}

std::string Hex(uint16_t word) {
  // Six characters and the closing NUL take seven bytes, and a 16-bit word never needs more than
  // four digits.
  char text[8];
  std::snprintf(text, sizeof text, "0x%04X", word);
  return text;
}

// Designated initializers must name the members in the order PcKeyPress declares them, so a new
// case has to keep to gray, shift, ctrl, alt and then the locks. Members left out take their
// defaults. A low byte of zero marks a key without a character, told apart by its high byte alone:
// Alt+D is 0x2000. The high byte is not always the key's own scan code: F1 goes from 0x3B00 to
// 0x5400 with Shift, and gray Home from 0x4700 to 0x7700 with Ctrl.
const KeyCase kCases[] = {
    // Letters: Caps Lock swaps with Shift; Ctrl and Alt ignore both.
    {"SmallG", {.key = PcKey::G}, 0x2267},
    {"CapitalK", {.key = PcKey::K, .shift = true}, 0x254B},
    {"CapsLockA", {.key = PcKey::A, .caps_lock = true}, 0x1E41},
    {"ShiftUndoesCapsLock", {.key = PcKey::A, .shift = true, .caps_lock = true}, 0x1E61},
    {"CtrlA", {.key = PcKey::A, .ctrl = true}, 0x1E01},
    {"CtrlShiftZ", {.key = PcKey::Z, .shift = true, .ctrl = true}, 0x2C1A},
    {"CtrlCWithCapsLock", {.key = PcKey::C, .ctrl = true, .caps_lock = true}, 0x2E03},
    {"AltD", {.key = PcKey::D, .alt = true}, 0x2000},
    {"AltM", {.key = PcKey::M, .alt = true}, 0x3200},
    {"AltShiftQ", {.key = PcKey::Q, .shift = true, .alt = true}, 0x1000},
    {"AltWinsOverCtrl", {.key = PcKey::D, .ctrl = true, .alt = true}, 0x2000},

    // The digit row.
    {"Digit1", {.key = PcKey::Digit1}, 0x0231},
    {"CapsLockLeavesDigits", {.key = PcKey::Digit1, .caps_lock = true}, 0x0231},
    {"ShiftDigit2", {.key = PcKey::Digit2, .shift = true}, 0x0340},
    {"ShiftDigit6", {.key = PcKey::Digit6, .shift = true}, 0x075E},
    {"ShiftDigit0", {.key = PcKey::Digit0, .shift = true}, 0x0B29},
    {"CtrlDigit2", {.key = PcKey::Digit2, .ctrl = true}, 0x0300},
    {"CtrlDigit6", {.key = PcKey::Digit6, .ctrl = true}, 0x071E},
    {"CtrlDigit1", {.key = PcKey::Digit1, .ctrl = true}, 0},
    {"AltDigit1", {.key = PcKey::Digit1, .alt = true}, 0x7800},
    {"AltDigit0", {.key = PcKey::Digit0, .alt = true}, 0x8100},
    {"AltMinus", {.key = PcKey::Minus, .alt = true}, 0x8200},
    {"AltEquals", {.key = PcKey::Equals, .alt = true}, 0x8300},

    // Punctuation.
    {"Grave", {.key = PcKey::Grave}, 0x2960},
    {"ShiftGrave", {.key = PcKey::Grave, .shift = true}, 0x297E},
    {"ShiftApostrophe", {.key = PcKey::Apostrophe, .shift = true}, 0x2822},
    {"CapsLockLeavesSemicolon", {.key = PcKey::Semicolon, .caps_lock = true}, 0x273B},
    {"ShiftSlash", {.key = PcKey::Slash, .shift = true}, 0x353F},
    {"ShiftMinus", {.key = PcKey::Minus, .shift = true}, 0x0C5F},
    {"CtrlLeftBracket", {.key = PcKey::LeftBracket, .ctrl = true}, 0x1A1B},
    {"CtrlRightBracket", {.key = PcKey::RightBracket, .ctrl = true}, 0x1B1D},
    {"CtrlBackslash", {.key = PcKey::Backslash, .ctrl = true}, 0x2B1C},
    {"CtrlMinus", {.key = PcKey::Minus, .ctrl = true}, 0x0C1F},
    {"CtrlComma", {.key = PcKey::Comma, .ctrl = true}, 0},
    {"AltSemicolon", {.key = PcKey::Semicolon, .alt = true}, 0},

    // Enter, Esc, Backspace, Tab, Space.
    {"Enter", {.key = PcKey::Enter}, 0x1C0D},
    {"CtrlEnter", {.key = PcKey::Enter, .ctrl = true}, 0x1C0A},
    {"AltEnter", {.key = PcKey::Enter, .alt = true}, 0},
    {"KeypadEnter", {.key = PcKey::Enter, .gray = true}, 0x1C0D},
    {"CtrlKeypadEnter", {.key = PcKey::Enter, .gray = true, .ctrl = true}, 0x1C0A},
    {"Escape", {.key = PcKey::Escape}, 0x011B},
    {"ShiftEscape", {.key = PcKey::Escape, .shift = true}, 0x011B},
    {"AltEscape", {.key = PcKey::Escape, .alt = true}, 0},
    {"Backspace", {.key = PcKey::Backspace}, 0x0E08},
    {"CtrlBackspace", {.key = PcKey::Backspace, .ctrl = true}, 0x0E7F},
    {"Tab", {.key = PcKey::Tab}, 0x0F09},
    {"ShiftTab", {.key = PcKey::Tab, .shift = true}, 0x0F00},
    {"CtrlTab", {.key = PcKey::Tab, .ctrl = true}, 0},
    {"Space", {.key = PcKey::Space}, 0x3920},
    {"ShiftSpace", {.key = PcKey::Space, .shift = true}, 0x3920},
    {"CtrlSpace", {.key = PcKey::Space, .ctrl = true}, 0x3920},
    {"AltSpace", {.key = PcKey::Space, .alt = true}, 0x3920},

    // Function keys.
    {"F1", {.key = PcKey::F1}, 0x3B00},
    {"F10", {.key = PcKey::F10}, 0x4400},
    {"ShiftF1", {.key = PcKey::F1, .shift = true}, 0x5400},
    {"ShiftF10", {.key = PcKey::F10, .shift = true}, 0x5D00},
    {"CtrlF1", {.key = PcKey::F1, .ctrl = true}, 0x5E00},
    {"CtrlF10", {.key = PcKey::F10, .ctrl = true}, 0x6700},
    {"AltF1", {.key = PcKey::F1, .alt = true}, 0x6800},
    {"AltF10", {.key = PcKey::F10, .alt = true}, 0x7100},
    {"F11", {.key = PcKey::F11}, 0},
    {"ShiftF12", {.key = PcKey::F12, .shift = true}, 0},

    // The gray cursor block, with and without Num Lock and Shift.
    {"Left", {.key = PcKey::Keypad4, .gray = true}, 0x4B00},
    {"Right", {.key = PcKey::Keypad6, .gray = true}, 0x4D00},
    {"Up", {.key = PcKey::Keypad8, .gray = true}, 0x4800},
    {"Down", {.key = PcKey::Keypad2, .gray = true}, 0x5000},
    {"Home", {.key = PcKey::Keypad7, .gray = true}, 0x4700},
    {"End", {.key = PcKey::Keypad1, .gray = true}, 0x4F00},
    {"PageUp", {.key = PcKey::Keypad9, .gray = true}, 0x4900},
    {"PageDown", {.key = PcKey::Keypad3, .gray = true}, 0x5100},
    {"Insert", {.key = PcKey::Keypad0, .gray = true}, 0x5200},
    {"Delete", {.key = PcKey::KeypadPeriod, .gray = true}, 0x5300},
    {"LeftWithNumLock", {.key = PcKey::Keypad4, .gray = true, .num_lock = true}, 0x4B00},
    {"RightWithNumLock", {.key = PcKey::Keypad6, .gray = true, .num_lock = true}, 0x4D00},
    {"UpWithNumLock", {.key = PcKey::Keypad8, .gray = true, .num_lock = true}, 0x4800},
    {"DownWithNumLock", {.key = PcKey::Keypad2, .gray = true, .num_lock = true}, 0x5000},
    {"ShiftDelete", {.key = PcKey::KeypadPeriod, .gray = true, .shift = true}, 0x5300},
    {"CtrlHome", {.key = PcKey::Keypad7, .gray = true, .ctrl = true}, 0x7700},
    {"CtrlPageUp", {.key = PcKey::Keypad9, .gray = true, .ctrl = true}, 0x8400},
    {"CtrlLeft", {.key = PcKey::Keypad4, .gray = true, .ctrl = true}, 0x7300},
    {"CtrlRight", {.key = PcKey::Keypad6, .gray = true, .ctrl = true}, 0x7400},
    {"CtrlEnd", {.key = PcKey::Keypad1, .gray = true, .ctrl = true}, 0x7500},
    {"CtrlPageDown", {.key = PcKey::Keypad3, .gray = true, .ctrl = true}, 0x7600},
    {"CtrlUp", {.key = PcKey::Keypad8, .gray = true, .ctrl = true}, 0},
    {"CtrlDown", {.key = PcKey::Keypad2, .gray = true, .ctrl = true}, 0},
    {"AltLeft", {.key = PcKey::Keypad4, .gray = true, .alt = true}, 0},

    // The keypad: Num Lock and Shift each swap cursor words for digits.
    {"Keypad4", {.key = PcKey::Keypad4}, 0x4B00},
    {"Keypad6", {.key = PcKey::Keypad6}, 0x4D00},
    {"Keypad8", {.key = PcKey::Keypad8}, 0x4800},
    {"Keypad2", {.key = PcKey::Keypad2}, 0x5000},
    {"Keypad4WithNumLock", {.key = PcKey::Keypad4, .num_lock = true}, 0x4B34},
    {"Keypad6WithNumLock", {.key = PcKey::Keypad6, .num_lock = true}, 0x4D36},
    {"Keypad8WithNumLock", {.key = PcKey::Keypad8, .num_lock = true}, 0x4838},
    {"Keypad2WithNumLock", {.key = PcKey::Keypad2, .num_lock = true}, 0x5032},
    {"Keypad0WithNumLock", {.key = PcKey::Keypad0, .num_lock = true}, 0x5230},
    {"KeypadPeriodWithNumLock", {.key = PcKey::KeypadPeriod, .num_lock = true}, 0x532E},
    {"ShiftKeypad4", {.key = PcKey::Keypad4, .shift = true}, 0x4B34},
    {"ShiftKeypad4WithNumLock", {.key = PcKey::Keypad4, .shift = true, .num_lock = true}, 0x4B00},
    {"Keypad5", {.key = PcKey::Keypad5}, 0},
    {"Keypad5WithNumLock", {.key = PcKey::Keypad5, .num_lock = true}, 0x4C35},
    {"CtrlKeypad4WithNumLock", {.key = PcKey::Keypad4, .ctrl = true, .num_lock = true}, 0x7300},
    {"AltKeypad7", {.key = PcKey::Keypad7, .alt = true}, 0},
    {"KeypadMinus", {.key = PcKey::KeypadMinus}, 0x4A2D},
    {"KeypadPlus", {.key = PcKey::KeypadPlus, .num_lock = true}, 0x4E2B},
    {"KeypadMultiply", {.key = PcKey::KeypadMultiply, .shift = true}, 0x372A},
    {"KeypadSlash", {.key = PcKey::Slash, .gray = true}, 0x352F},
    {"ShiftKeypadSlash", {.key = PcKey::Slash, .gray = true, .shift = true}, 0x352F},

    // Shift and lock keys store nothing of their own.
    {"LeftShift", {.key = PcKey::LeftShift, .shift = true}, 0},
    {"LeftCtrl", {.key = PcKey::LeftCtrl, .ctrl = true}, 0},
    {"LeftAlt", {.key = PcKey::LeftAlt, .alt = true}, 0},
    {"CapsLock", {.key = PcKey::CapsLock}, 0},
    {"NumLock", {.key = PcKey::NumLock}, 0},
    {"ScrollLock", {.key = PcKey::ScrollLock}, 0},
};

// The fixture holds no state; it only ties the test to its parameter type.
class BiosKeyWordTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(BiosKeyWordTest, MatchesTheBios) {
  const KeyCase& c = GetParam();
  // Both sides are compared as text so that a failure shows 0x1E41 against 0x1E61 instead of two
  // decimal numbers. Nothing is lost by it, as different words give different text.
  EXPECT_EQ(Hex(machine::BiosKeyWord(c.press)), Hex(c.word));
}

// Each entry of the table becomes a test of its own, so a new entry needs no other change and one
// wrong key does not hide the next.
INSTANTIATE_TEST_SUITE_P(PcKeyboard, BiosKeyWordTest, ::testing::ValuesIn(kCases), CaseName());

// Every letter and function key against the rule its words follow, so that no entry of the
// hand-written table goes unchecked.
uint16_t Word(int scan, int character) {
  // The shift binds tighter than the "or", so 0x10 and 'q' (0x71) give 0x1071. The character must
  // lie within 0 to 255, or it would spill into the scan code.
  return static_cast<uint16_t>(scan << 8 | character);
}

TEST(BiosKeyWordRule, EveryLetter) {
  // Scan codes rise by one from left to right within a row of letters but jump between rows: P is
  // 0x19 and A is 0x1E. Each row therefore needs its own start, and the three strings together
  // hold the 26 letters once each.
  const struct {
    int first_scan;
    std::string letters;
  } rows[] = {{0x10, "QWERTYUIOP"}, {0x1E, "ASDFGHJKL"}, {0x2C, "ZXCVBNM"}};
  for (const auto& row : rows) {
    for (size_t i = 0; i < row.letters.size(); ++i) {
      const int upper = row.letters[i];
      // For D, the third letter of its row, this is 0x1E + 2 = 0x20, which agrees with AltD in the
      // table.
      const int scan = row.first_scan + static_cast<int>(i);
      // The cast relies on the enumerators having the scan codes as their values; renumbering
      // PcKey would break this test.
      const auto key = static_cast<PcKey>(scan);
      // The whole alphabet runs in one test, so a failure needs the letter added to its message.
      SCOPED_TRACE(row.letters.substr(i, 1));
      // Without modifiers the character is the small letter: for Q, 0x51 - 0x41 + 0x61 = 0x71.
      EXPECT_EQ(Hex(machine::BiosKeyWord({.key = key})), Hex(Word(scan, upper - 'A' + 'a')));
      EXPECT_EQ(Hex(machine::BiosKeyWord({.key = key, .shift = true})), Hex(Word(scan, upper)));
      // Ctrl numbers the letters from 1, so A gives 0x01 and Z gives 0x1A, the word 0x2C1A in
      // full.
      EXPECT_EQ(Hex(machine::BiosKeyWord({.key = key, .ctrl = true})),
                Hex(Word(scan, upper - 'A' + 1)));
      // Alt keeps the scan code and clears the character, so the letter can be told only from the
      // high byte.
      EXPECT_EQ(Hex(machine::BiosKeyWord({.key = key, .alt = true})), Hex(Word(scan, 0)));
    }
  }
}

TEST(BiosKeyWordRule, EveryFunctionKey) {
  // The loop stops at F10 because the rule does: the table expects no word for F11 or for
  // Shift+F12.
  for (int i = 0; i < 10; ++i) {
    // This needs F1 to F10 to be consecutive enumerators.
    const auto key = static_cast<PcKey>(static_cast<int>(PcKey::F1) + i);
    SCOPED_TRACE("F" + std::to_string(i + 1));
    // Plain keys run from 0x3B to 0x44, as the table has for F1 and F10.
    EXPECT_EQ(Hex(machine::BiosKeyWord({.key = key})), Hex(Word(0x3B + i, 0)));
    // The shifted ranges follow one another without a gap, ten codes each: Shift covers 0x54 to
    // 0x5D, Ctrl 0x5E to 0x67 and Alt 0x68 to 0x71. A start that was off by one would make two
    // different presses share a word.
    EXPECT_EQ(Hex(machine::BiosKeyWord({.key = key, .shift = true})), Hex(Word(0x54 + i, 0)));
    EXPECT_EQ(Hex(machine::BiosKeyWord({.key = key, .ctrl = true})), Hex(Word(0x5E + i, 0)));
    EXPECT_EQ(Hex(machine::BiosKeyWord({.key = key, .alt = true})), Hex(Word(0x68 + i, 0)));
  }
}

}  // namespace
}  // namespace taglines::test
