// The graphics library on the sim host: shapes, images and their edge rules, palette and DAC,
// text metrics, clipping and the result codes. Pixel probes name x, y, expected and actual.
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/bios/video_bios.h"
#include "platform/graphics/fonts.h"
#include "platform/graphics/graphics.h"
#include "platform/host/sim/sim_host.h"
#include "tests/graphics_start.h"
#include "tests/vga_probes.h"

namespace taglines::test {
namespace {

// The screen the library draws on.
const machine::Vga& Screen() {
  // This is a reference to the live adapter, not a copy, so a probe made after a drawing call sees
  // what that call left.
  return machine::TheMachine().vga;
}

// Every pixel of the screen that is not 0, as probes.
std::vector<Probe> LitPixels() {
  // Pixels are gathered row by row from the top and left to right within a row. Tests that compare
  // the whole list with a literal one depend on this order.
  std::vector<Probe> lit;
  for (int y = 0; y < machine::kScreenHeight; ++y) {
    for (int x = 0; x < machine::kScreenWidth; ++x) {
      const int c = PixelAt(Screen(), x, y);
      if (c != 0) lit.push_back({x, y, c});
    }
  }
  return lit;
}

// Starts graphics afresh for each test that uses it. The assertion on the result code in SetUp
// keeps a test body from running, and reporting misleading pixels, when graphics did not start.
class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartGraphics();
    ASSERT_EQ(GraphResult(), grOk);
  }

  // As a member the host is built before SetUp runs, so StartGraphics has a simulated machine to
  // work on, and it lasts until the test is over.
  sim::SimHost host_{sim::SimSetup{}};
};

TEST_F(GraphicsTest, StartsBlackInVgaHiWithTheStandardPalette) {
  EXPECT_TRUE(LitPixels().empty());
  PaletteType palette;
  GetPalette(palette);
  // The palette holds DAC register numbers, not colours: entry 6 points at register 20, and
  // entries 8 to 15 point at registers 56 to 63.
  const std::array<int8_t, 16> expected = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  EXPECT_EQ(std::vector<int8_t>(palette.Colors, palette.Colors + 16),
            std::vector<int8_t>(expected.begin(), expected.end()));
  EXPECT_EQ(GetMaxX(), 639);
  EXPECT_EQ(GetMaxY(), 479);
  EXPECT_EQ(GetColor(), 15u);
}

TEST_F(GraphicsTest, LinesIncludeBothEnds) {
  SetColor(9);
  Line(10, 10, 14, 10);
  Line(20, 30, 20, 27);
  Line(0, 0, 3, 3);
  EXPECT_TRUE(PixelsAre(Screen(), {{10, 10, 9},
                                   {14, 10, 9},
                                   {15, 10, 0},
                                   {9, 10, 0},
                                   {20, 27, 9},
                                   {20, 30, 9},
                                   {20, 26, 0},
                                   {20, 31, 0},
                                   {0, 0, 9},
                                   {3, 3, 9},
                                   {2, 2, 9}}));
  // The counts are columns 10 to 14, rows 27 to 30 and the diagonal from 0 to 3. The total catches
  // stray pixels that the probes above don't name, such as a diagonal drawn with steps two pixels
  // wide.
  EXPECT_EQ(LitPixels().size(), 5u + 4u + 4u);
}

TEST_F(GraphicsTest, BarFillsCornersInclusiveWithoutOutline) {
  SetColor(15);
  SetFillStyle(SolidFill, 7);
  Bar(100, 50, 103, 52);
  const std::vector<Probe> lit = LitPixels();
  // Columns 100 to 103 by rows 50 to 52 make 4 × 3 pixels. All of them must have the fill colour
  // 7; an outline would show the drawing colour 15.
  ASSERT_EQ(lit.size(), 12u);
  for (const Probe& p : lit) EXPECT_EQ(p.colour, 7) << p.x << "," << p.y;
  EXPECT_TRUE(PixelsAre(Screen(), {{100, 50, 7}, {103, 52, 7}, {104, 52, 0}, {103, 53, 0}}));
  // An empty fill paints the background colour 0 and ignores the 7 passed with it, so the second
  // bar must erase the first completely.
  SetFillStyle(EmptyFill, 7);
  Bar(103, 52, 100, 50);  // corners in either order
  EXPECT_TRUE(LitPixels().empty());
}

TEST_F(GraphicsTest, RectangleIsTheOutline) {
  SetColor(8);
  Rectangle(5, 5, 8, 7);
  EXPECT_TRUE(
      PixelsAre(Screen(), {{5, 5, 8}, {8, 5, 8}, {5, 7, 8}, {8, 7, 8}, {6, 6, 0}, {7, 6, 0}}));
  // The box is 4 × 3 pixels, and taking away the 2 inside leaves 10 on the outline.
  EXPECT_EQ(LitPixels().size(), 10u);
}

TEST_F(GraphicsTest, SmallCircles) {
  SetColor(15);
  Circle(10, 10, 1);
  // The whole list is compared, in the row order LitPixels gives: top, left, right, bottom. The
  // centre must stay dark.
  EXPECT_EQ(LitPixels(),
            (std::vector<Probe>{{10, 9, 15}, {9, 10, 15}, {11, 10, 15}, {10, 11, 15}}));
  ClearDevice();
  Circle(20, 20, 2);
  const std::vector<Probe> ring = LitPixels();
  // Three pixels on each of the four sides make 12. The corners of the surrounding square, such as
  // (22, 18), are left out.
  EXPECT_EQ(ring.size(), 12u);
  EXPECT_TRUE(PixelsAre(Screen(), {{20, 18, 15},
                                   {22, 20, 15},
                                   {21, 18, 15},
                                   {22, 19, 15},
                                   {20, 20, 0},
                                   {22, 18, 0},
                                   {21, 19, 0}}));
}

TEST_F(GraphicsTest, ClippedToTheViewport) {
  SetViewPort(100, 100, 109, 109, true);
  SetColor(4);
  // On the screen this runs from x 95 to 120 in row 105, and the viewport keeps columns 100 to
  // 109.
  Line(-5, 5, 20, 5);  // relative to the viewport
  EXPECT_TRUE(PixelsAre(Screen(), {{99, 105, 0}, {100, 105, 4}, {109, 105, 4}, {110, 105, 0}}));
  // GetPixel takes viewport coordinates too, so (0, 5) is the screen's (100, 105).
  EXPECT_EQ(GetPixel(0, 5), 4u);
  SetViewPort(0, 0, 639, 479, true);
  Line(630, 479, 700, 479);  // off the screen: cut at its edge
  EXPECT_TRUE(PixelsAre(Screen(), {{639, 479, 4}}));
}

// A bar sets exactly the pixels of its box that are on the screen and, when the viewport
// clips, inside the viewport: wherever the box and the viewport lie.
TEST_F(GraphicsTest, BarIsCutToTheScreenAndTheClippingViewport) {
  struct Case {
    int view_left, view_top, view_right, view_bottom;
    bool clip;
    int16_t x1, y1, x2, y2;  // relative to the viewport
  };
  const Case cases[] = {
      {0, 0, 639, 479, true, -20, -20, 700, 500},    // over every edge of the screen
      {100, 100, 109, 109, true, -5, 3, 20, 30},     // over the viewport's edges
      {100, 100, 109, 109, false, -5, 3, 20, 30},    // the same, not clipped
      {600, 400, 639, 479, false, 30, 70, 90, 120},  // off the screen's corner
      {100, 100, 109, 109, true, 20, 20, 30, 30},    // wholly outside the viewport
      {0, 0, 639, 479, true, 639, 479, 639, 479},    // the last pixel
  };
  for (const Case& c : cases) {
    ClearDevice();
    SetViewPort(static_cast<int16_t>(c.view_left), static_cast<int16_t>(c.view_top),
                static_cast<int16_t>(c.view_right), static_cast<int16_t>(c.view_bottom), c.clip);
    SetFillStyle(SolidFill, 9);
    Bar(c.x1, c.y1, c.x2, c.y2);
    // Wrong pixels are counted instead of checked one by one, so a misplaced bar gives one
    // message, not thousands.
    size_t wrong = 0;
    for (int y = 0; y < machine::kScreenHeight; ++y) {
      for (int x = 0; x < machine::kScreenWidth; ++x) {
        // The bar's corners are relative to the viewport even when it does not clip, so each
        // screen pixel is moved into viewport coordinates before the box test. The view test below
        // stays in screen coordinates.
        const int vx = x - c.view_left, vy = y - c.view_top;
        const bool in_box = vx >= c.x1 && vx <= c.x2 && vy >= c.y1 && vy <= c.y2;
        const bool in_view =
            x >= c.view_left && x <= c.view_right && y >= c.view_top && y <= c.view_bottom;
        // The second case's box covers columns 95 to 120 and rows 103 to 130; clipping leaves
        // columns 100 to 109 and rows 103 to 109, while the third case keeps the whole box. The
        // screen's own edges need no term here because the loops visit only pixels on the screen.
        const int expected = in_box && (in_view || !c.clip) ? 9 : 0;
        if (PixelAt(Screen(), x, y) != expected) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0u) << "the bar " << c.x1 << "," << c.y1 << " in the viewport at "
                         << c.view_left << "," << c.view_top;
  }
}

// An 11×17 image whose pixels are all `colour`.
std::vector<uint8_t> SolidImage(uint16_t colour) {
  // The image is made by drawing it at the origin and reading it back, so the viewport must start
  // at the screen's corner. The call leaves the fill style set to the image's colour, and a caller
  // that draws bars must set its own afterwards.
  std::vector<uint8_t> image(ImageSize(0, 0, 10, 16));
  SetFillStyle(SolidFill, colour);
  Bar(0, 0, 10, 16);
  GetImage(0, 0, 10, 16, image.data());
  // This wipes the whole screen, not just the bar, so callers must make their image before they
  // draw anything they want to keep.
  ClearDevice();
  return image;
}

TEST_F(GraphicsTest, PutModesCombineImageAndScreen) {
  struct Case {
    uint16_t mode;
    int screen, image, result;
  };
  // The modes work on the bits of the colour numbers: 5 XOR 12 is 0101 with 1100, giving 1001 or
  // 9, and 5 AND 12 gives 0100 or 4. XOR of a colour with itself gives 0, which is how putting an
  // image twice removes it.
  const Case cases[] = {{NormalPut, 5, 10, 10}, {XORPut, 5, 12, 9}, {OrPut, 5, 10, 15},
                        {AndPut, 5, 12, 4},     {NotPut, 5, 10, 5}, {XORPut, 6, 6, 0}};
  for (const Case& c : cases) {
    const std::vector<uint8_t> image = SolidImage(static_cast<uint16_t>(c.image));
    SetFillStyle(SolidFill, static_cast<uint16_t>(c.screen));
    Bar(200, 200, 210, 216);
    PutImage(200, 200, image.data(), c.mode);
    EXPECT_TRUE(PixelsAre(Screen(), {{200, 200, c.result}, {210, 216, c.result}, {211, 216, 0}}))
        << "mode " << c.mode;
  }
}

// The edges are not treated alike: an image that would pass the left, right or top edge is not
// drawn at all, while one that passes the bottom loses only the rows below the screen.
TEST_F(GraphicsTest, PutImageEdgeRules) {
  const std::vector<uint8_t> image = SolidImage(15);
  struct Case {
    int x, y;
    std::vector<Probe> probes;
    size_t lit;
  };
  // The full image is 11 × 17 = 187 pixels, and at x 629 its last column is 629 + 10 = 639. At y
  // 470 only rows 470 to 479 remain, 10 × 11 = 110 pixels, and at y 479 a single row of 11.
  const Case cases[] = {
      {629, 100, {{629, 100, 15}, {639, 116, 15}}, 187},  // just fits
      {630, 100, {{630, 100, 0}}, 0},                     // would pass x 639: nothing
      {639, 100, {{639, 100, 0}}, 0},
      {-1, 100, {{0, 100, 0}}, 0},                        // negative x: nothing
      {100, -1, {{100, 0, 0}}, 0},                        // negative y: nothing
      {100, 470, {{100, 479, 15}, {110, 470, 15}}, 110},  // cut below row 479
      {100, 479, {{100, 479, 15}}, 11},
  };
  for (const Case& c : cases) {
    ClearDevice();
    PutImage(static_cast<int16_t>(c.x), static_cast<int16_t>(c.y), image.data(), NormalPut);
    EXPECT_TRUE(PixelsAre(Screen(), c.probes)) << "at " << c.x << "," << c.y;
    EXPECT_EQ(LitPixels().size(), c.lit) << "at " << c.x << "," << c.y;
  }
}

TEST_F(GraphicsTest, GetThenPutGivesTheSameRectangleBack) {
  // The two remainders step along a diagonal that wraps at different lengths, so the 40 positions
  // are all different and the pattern has no symmetry that could hide swapped rows and columns.
  for (int i = 0; i < 40; ++i)
    PutPixel(static_cast<int16_t>(300 + i % 11), static_cast<int16_t>(100 + i % 17),
             static_cast<uint16_t>(i % 16));
  std::vector<uint8_t> saved(ImageSize(300, 100, 310, 116));
  GetImage(300, 100, 310, 116, saved.data());
  const std::vector<Probe> before = LitPixels();
  PutImage(400, 300, saved.data(), NormalPut);
  // The original is erased before it is put back, so that pixels never overwritten cannot pass for
  // restored ones. The copy at (400, 300) is erased afterwards because the comparison covers the
  // whole screen.
  SetFillStyle(SolidFill, 0);
  Bar(300, 100, 310, 116);
  PutImage(300, 100, saved.data(), NormalPut);
  SetFillStyle(SolidFill, 0);
  Bar(400, 300, 410, 316);
  EXPECT_EQ(LitPixels(), before);
  // The size is a 4-byte header and then one byte for each pixel.
  EXPECT_EQ(ImageSize(0, 0, 10, 16), 4u + 11u * 17u);
}

TEST_F(GraphicsTest, GetImageOffTheScreenReadsZero) {
  SetFillStyle(SolidFill, 3);
  Bar(630, 470, 639, 479);
  std::vector<uint8_t> saved(ImageSize(0, 0, 10, 16));
  // The pixel in column c and row r of the saved rectangle is at byte 4 + 11 × r + c. The
  // rectangle reaches past both the right and the bottom edge.
  GetImage(635, 470, 645, 486, saved.data());
  EXPECT_EQ(saved[4], 3);            // (635, 470)
  EXPECT_EQ(saved[4 + 5], 0);        // (640, 470): off the screen
  EXPECT_EQ(saved[4 + 11 * 10], 0);  // (635, 480)
}

TEST_F(GraphicsTest, PaletteAndDacDecideWhatPixelsShow) {
  SetFillStyle(SolidFill, 7);
  Bar(0, 0, 0, 0);
  // The pixel keeps the value 7 throughout; only the palette entry and the DAC register it leads
  // to change what is shown.
  auto shown = [] { return machine::ShownColour(machine::TheMachine().vga, 0, 0); };
  auto rgb = [](uint8_t r, uint8_t g, uint8_t b) { return std::array<uint8_t, 3>{r, g, b}; };
  auto as_array = [](machine::Rgb c) { return std::array<uint8_t, 3>{c.red, c.green, c.blue}; };
  // The DAC's 6-bit levels are widened to 8 bits: 42 becomes 170 and 63 becomes 255.
  EXPECT_EQ(as_array(shown()), rgb(170, 170, 170));  // 42, 42, 42
  SetPalette(7, 15);
  EXPECT_EQ(machine::TheMachine().vga.dac[15].red, 42);
  EXPECT_EQ(machine::TheMachine().vga.dac[15].green, 42);
  EXPECT_EQ(machine::TheMachine().vga.dac[15].blue, 63);
  EXPECT_EQ(as_array(shown()), rgb(170, 170, 255));
  // 0x41 keeps only 1 and 0xFF only 63, so the levels 1, 2 and 63 are shown as 4, 8 and 255.
  BiosSetDacRegister(15, 0x41, 2, 0xFF);  // only the low 6 bits count
  EXPECT_EQ(as_array(shown()), rgb(4, 8, 255));
  SetPalette(7, 7);  // palette calls leave the DAC alone
  EXPECT_EQ(machine::TheMachine().vga.dac[15].red, 1);
  EXPECT_EQ(as_array(shown()), rgb(170, 170, 170));
  EXPECT_EQ(machine::TheMachine().vga.dac[20].red, 42);  // brown: 42, 21, 0
  EXPECT_EQ(machine::TheMachine().vga.dac[20].green, 21);

  // Saved after entry 7 was set back to 7, so restoring it must bring the grey back. Sending
  // entries 1 to 15 to register 0 turns the pixel black in between.
  PaletteType saved;
  GetPalette(saved);
  for (uint16_t entry = 1; entry < 16; ++entry) SetPalette(entry, 0);
  EXPECT_EQ(as_array(shown()), rgb(0, 0, 0));
  SetAllPalette(saved);
  EXPECT_EQ(as_array(shown()), rgb(170, 170, 170));
}

TEST_F(GraphicsTest, TextMetricsOfBothFonts) {
  EXPECT_EQ(TextWidth("Quote"), 40u);
  EXPECT_EQ(TextHeight("Q"), 8u);
  SetTextStyle(DefaultFont, HorizDir, 2);
  EXPECT_EQ(TextWidth("ab"), 32u);
  // Size 0 measures as size 1 in this font: two characters of 8 pixels.
  SetTextStyle(DefaultFont, HorizDir, 0);
  EXPECT_EQ(TextWidth("ab"), 16u);
  SetTextStyle(SmallFont, HorizDir, 4);
  EXPECT_EQ(TextWidth("0123456789"), 60u);
  EXPECT_EQ(TextWidth(":"), 5u);
  EXPECT_EQ(TextWidth("."), 4u);
  // The small font is proportional: four digits of 6 pixels and a colon of 5 make 29.
  EXPECT_EQ(TextWidth("09:05"), 29u);
  EXPECT_EQ(TextHeight("H"), 7u);
}

// Top and bottom rows that text drawn at y = 100 covers.
std::pair<int, int> RowsCovered() {
  // With nothing lit the result is (kScreenHeight, -1), which matches no real range. Anything else
  // on the screen counts as well, so it must be clear before the text is drawn.
  int top = machine::kScreenHeight, bottom = -1;
  for (const Probe& p : LitPixels()) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  return {top, bottom};
}

TEST_F(GraphicsTest, GlyphHeights) {
  SetColor(15);
  SetTextStyle(SmallFont, HorizDir, 4);
  OutTextXY(50, 100, "HIT 0123456789");
  EXPECT_EQ(RowsCovered(), std::make_pair(100, 106));  // capitals 7 pixels from the top
  ClearDevice();
  SetTextStyle(DefaultFont, HorizDir, 1);
  OutTextXY(50, 100, "\xdb");  // the full block fills its 8×8 cell
  EXPECT_EQ(LitPixels().size(), 64u);
  EXPECT_TRUE(PixelsAre(Screen(), {{50, 100, 15}, {57, 107, 15}, {58, 107, 0}}));
}

TEST_F(GraphicsTest, EveryPrintableSmallFontGlyphDrawsWithinItsAdvance) {
  SetColor(15);
  SetTextStyle(SmallFont, HorizDir, 4);
  // The range starts after the space, which has nothing to draw, and ends at 126, the last
  // printable ASCII code.
  for (int code = 33; code < 127; ++code) {
    ClearDevice();
    OutTextXY(100, 100, std::string(1, static_cast<char>(code)));
    const std::vector<Probe> lit = LitPixels();
    EXPECT_FALSE(lit.empty()) << "code " << code;
    for (const Probe& p : lit) {
      // The next character would start at 100 plus the advance, so that column must already be
      // free.
      EXPECT_LT(p.x, 100 + machine::SmallFontGlyph(static_cast<uint8_t>(code)).advance) << code;
    }
  }
}

TEST(GraphicsStart, ResultCodes) {
  struct Case {
    const char* name;
    machine::Adapter adapter;
    bool display, register_driver;
    int16_t driver;
    int16_t result;
  };
  // The first case has everything graphics needs; each later one changes a single condition, so
  // its result code can have only that cause.
  const Case cases[] = {
      {"Vga", machine::Adapter::Vga, true, true, Detect, grOk},
      {"NoAdapter", machine::Adapter::None, true, true, Detect, grNotDetected},
      {"Ega", machine::Adapter::Ega, true, true, Detect, grNotDetected},
      {"NoDisplay", machine::Adapter::Vga, false, true, Detect, grNotDetected},
      {"DriverNotRegistered", machine::Adapter::Vga, true, false, Detect, grFileNotFound},
      {"Ibm8514Asked", machine::Adapter::Vga, true, true, IBM8514, grInvalidDriver},
  };
  for (const Case& c : cases) {
    // The lambda captures nothing and reads its case from this static. It is assigned separately
    // because a static's initialiser would run only for the first case.
    static Case current;
    current = c;
    sim::SimSetup setup;
    setup.settings.adapter = c.adapter;
    setup.display = c.display;
    // In a child process, so that the driver registration starts afresh.
    const sim::SimOutcome run = sim::RunProgram(setup, [] {
      if (current.register_driver) RegisterBGIdriver(&EGAVGADriver);
      int16_t driver = current.driver, mode = VGAHi;
      InitGraph(driver, mode, "");
      const int16_t result = GraphResult();
      // Graphics error codes are negative and an exit status is not, so 100 is added here and
      // taken off below: -2 travels as 98. An ordinary exit with 0 or 1 then matches no expected
      // code.
      throw sim::ProgramEnded{result + 100};
    });
    EXPECT_EQ(run.exit_code - 100, c.result) << c.name;
    // The screen must be in the graphics mode exactly when the start succeeded; a failed start may
    // not leave the mode switched.
    EXPECT_EQ(run.text.mode == machine::kModeVgaGraphics, c.result == grOk) << c.name;
  }
}

// This cannot use the fixture, whose StartGraphics registers the small font. Here only the driver
// is registered, so selecting the font is the step that fails.
TEST(GraphicsStart, SmallFontNeedsRegistering) {
  const sim::SimOutcome run = sim::RunProgram({}, [] {
    RegisterBGIdriver(&EGAVGADriver);
    int16_t driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    SetTextStyle(SmallFont, HorizDir, 4);
    throw sim::ProgramEnded{GraphResult() + 100};
  });
  EXPECT_EQ(run.exit_code - 100, grFontNotFound);
}

// The fixture has already switched to graphics, so the text mode and its 25 rows can only be back
// through CloseGraph.
TEST_F(GraphicsTest, CloseGraphReturnsToTheTextModeBefore) {
  CloseGraph();
  EXPECT_EQ(machine::TheMachine().text.mode, machine::kMode80ColumnColourText);
  EXPECT_EQ(machine::TheMachine().text.rows, 25);
}

}  // namespace
}  // namespace taglines::test
