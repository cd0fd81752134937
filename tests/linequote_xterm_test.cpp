// linequote in a real xterm on a private X server. In a terminal whose locale is C nothing it
// writes makes the terminal answer into the shell's input; and the saying reads as well on
// xterm's own black on white as on a pale yellow or a dark background, the terminal's colours
// left as they were around it.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/sim/sim_host.h"
#include "tests/gtest_support.h"
#include "tests/test_support.h"
#include "tests/x_display.h"

namespace taglines::test {
namespace {

constexpr char kXterm[] = "/usr/bin/xterm";

bool XtermInstalled() {
  return XToolsInstalled() && access(kXterm, X_OK) == 0;
}

struct InputCase {
  const char* name;
  std::string command;  // run by the shell in the xterm; "@" stands for linequote
  bool terminal_answers;
};

const InputCase kInputCases[] = {
    // The probe's own check: a lone C1 byte 0x9A (DECID) makes xterm identify itself.
    {"AControlByteIsAnswered", "printf '\\232'", true},
    {"LinequoteOnEveryByteIsNot", "for d in 0 1 2 3; do TAGLINES_DIR=$PWD/$d @; done", false},
};

class InACLocaleXterm : public ::testing::TestWithParam<InputCase> {};

TEST_P(InACLocaleXterm, NothingReachesTheShellsInput) {
  SKIP_UNLESS_INSTALLED(XtermInstalled(), "xterm, Xvfb, xdotool or ImageMagick");
  const InputCase& c = GetParam();
  sim::ScratchDirectory scratch;
  // Every byte but those that end a line or the file, 80 to a collection of one line.
  std::string all;
  for (int b = 0; b < 256; ++b) {
    if (b != '\r' && b != '\n' && b != 0x1A) all += static_cast<char>(b);
  }
  for (size_t from = 0, d = 0; from < all.size(); from += 80, ++d) {
    std::filesystem::create_directory(scratch.path() / std::to_string(d));
    scratch.Write(std::to_string(d) + "/tags.dat", all.substr(from, 80) + "\r\n");
  }
  std::string command;
  for (char ch : c.command)
    command += ch == '@' ? std::string(LINEQUOTE_BINARY) : std::string(1, ch);
  XDisplay display(640, 480);
  ASSERT_TRUE(display.running());
  // The shell reads its terminal without line editing or echo until a second passes quietly.
  XProgram xterm(
      display, kXterm, scratch.path().string(), {"LANG=C", "LC_ALL=", "LC_CTYPE="}, {},
      {"-e", "bash", "-c",
       "stty -icanon -echo min 0 time 10; " + command + "; cat > got.tmp; mv got.tmp got"});
  ASSERT_EQ(xterm.WaitForExit(30), std::optional<int>(0));
  const std::string input = ReadFile(scratch.path() / "got");
  EXPECT_EQ(!input.empty(), c.terminal_answers) << "input: " << input;
}

INSTANTIATE_TEST_SUITE_P(Linequote, InACLocaleXterm, ::testing::ValuesIn(kInputCases), CaseName());

// WCAG's relative luminance of an sRGB colour.
double Luminance(const uint8_t* rgb) {
  double sum = 0;
  const double weights[3] = {0.2126, 0.7152, 0.0722};
  for (int i = 0; i < 3; ++i) {
    const double c = rgb[i] / 255.0;
    sum += weights[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
  }
  return sum;
}

double Contrast(const uint8_t* a, const uint8_t* b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

using Colour = std::vector<uint8_t>;

constexpr int kRows = 24;

// How many pixels of each colour the cells of `row`, columns [first, end), hold in a picture of
// xterm's 80 × 24 cells inside its border of 2 pixels.
std::map<Colour, int> ColoursOfCells(const png::RgbImage& picture, int row, int first, int end) {
  const int cell_width = (picture.width - 4) / 80, cell_height = (picture.height - 4) / kRows;
  std::map<Colour, int> counts;
  for (int y = 2 + row * cell_height; y < 2 + (row + 1) * cell_height; ++y) {
    for (int x = 2 + first * cell_width; x < 2 + end * cell_width; ++x) {
      const uint8_t* p = picture.At(x, y);
      ++counts[Colour(p, p + 3)];
    }
  }
  return counts;
}

struct ColoursCase {
  const char* name;
  const char* background;
  const char* foreground;
};

const ColoursCase kColoursCases[] = {
    {"XtermsOwnBlackOnWhite", "white", "black"},
    {"PaleYellow", "#ffffcc", "black"},
    {"Dark", "#202020", "#d0d0d0"},
};

class XtermColours : public ::testing::TestWithParam<ColoursCase> {};

TEST_P(XtermColours, TheSayingStandsOutAndTheRestKeepsTheTerminalsBackground) {
  SKIP_UNLESS_INSTALLED(XtermInstalled(), "xterm, Xvfb, xdotool or ImageMagick");
  const ColoursCase& c = GetParam();
  const std::string saying = "Readable on any background, light or dark.";
  const int columns = static_cast<int>(saying.size());
  sim::ScratchDirectory scratch;
  scratch.Write("tags.dat", saying + "\r\n");
  XDisplay display(800, 600);
  ASSERT_TRUE(display.running());
  // The saying on the bottom row, so that its line end scrolls a blank row in.
  std::string to_the_bottom = "printf '";
  for (int i = 1; i < kRows; ++i) to_the_bottom += "\\n";
  XProgram xterm(display, kXterm, scratch.path().string(),
                 {"LANG=C.UTF-8", "LC_ALL=", "TAGLINES_DIR=" + scratch.path().string()}, {},
                 {"-bg", c.background, "-fg", c.foreground, "-e", "sh", "-c",
                  to_the_bottom + "'; " LINEQUOTE_BINARY "; sleep 30"});
  const std::optional<std::string> window = display.WaitForWindow(xterm.pid(), 10);
  ASSERT_TRUE(window);
  // Until the saying is drawn: its row holds more than one colour.
  std::optional<png::RgbImage> picture;
  for (int i = 0; i < 100; ++i) {
    picture = display.Screenshot(*window);
    if (picture && ColoursOfCells(*picture, kRows - 2, 0, columns).size() > 1) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(picture);
  const uint8_t* terminal_background = picture->At(picture->width - 3, picture->height - 3);
  // The saying's row: its two commonest colours are the cells' background and the letters'.
  std::vector<std::pair<int, Colour>> ranked;
  for (const auto& [colour, count] : ColoursOfCells(*picture, kRows - 2, 0, columns)) {
    ranked.emplace_back(count, colour);
  }
  std::sort(ranked.rbegin(), ranked.rend());
  ASSERT_GE(ranked.size(), 2u) << "the saying's row is of one colour";
  const int cells = ranked[0].first + ranked[1].first;
  EXPECT_GT(ranked[1].first, cells / 20) << "too few pixels of the letters";
  EXPECT_GE(Contrast(ranked[0].second.data(), ranked[1].second.data()), 4.5);
  // The row the line end brought in (past the cursor) has the terminal's own background.
  const std::map<Colour, int> after = ColoursOfCells(*picture, kRows - 1, 1, columns);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after.begin()->first, Colour(terminal_background, terminal_background + 3));
}

INSTANTIATE_TEST_SUITE_P(Linequote, XtermColours, ::testing::ValuesIn(kColoursCases), CaseName());

}  // namespace
}  // namespace taglines::test
