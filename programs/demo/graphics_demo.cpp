// The demonstration screen: the sixteen colours, lines, rectangles, circles, both fonts with
// characters beyond ASCII, images in each put mode, a palette entry and a DAC register of its
// own, and a pointer drawn the way the applets draw theirs.
#include "programs/demo/graphics_demo.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/bios/keyboard_bios.h"
#include "platform/bios/video_bios.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "platform/mouse/mouse_driver.h"

namespace {

void DrawColourBars() {
  for (uint16_t colour = 0; colour < 16; ++colour) {
    SetFillStyle(SolidFill, colour);
    // Bars start 37 pixels apart and end 31 past their left edge; colour 15 runs from 579 to 610,
    // still inside the frame that ends at 619.
    const auto left = static_cast<int16_t>(24 + colour * 37);
    Bar(left, 24, static_cast<int16_t>(left + 31), 64);
  }
  SetColor(15);
  Rectangle(20, 20, 619, 68);
}

void DrawShapes() {
  SetColor(14);
  for (int16_t i = 0; i <= 8; ++i) Line(40, 200, static_cast<int16_t>(40 + i * 20), 120);
  SetColor(11);
  // Doubling plus one gives the radii 1, 3, 7, 15 and 31; the next, 63, ends the loop.
  for (uint16_t r = 1; r <= 40; r = static_cast<uint16_t>(r * 2 + 1)) Circle(300, 160, r);
  SetLineStyle(DashedLn, 0, NormWidth);
  SetColor(10);
  Rectangle(380, 110, 460, 210);
  SetLineStyle(SolidLn, 0, ThickWidth);
  SetColor(12);
  Line(480, 120, 600, 200);
  // Line style is library state that outlives this function; without this, the diagonal in
  // DrawImages and the strokes in DrawArrow would come out thick.
  SetLineStyle(SolidLn, 0, NormWidth);
}

void DrawText() {
  SetColor(15);
  SetTextStyle(DefaultFont, HorizDir, 1);
  OutTextXY(24, 240,
            "Taglines: the 8x8 font \x80\x81\x82\x83\x84 \xb0\xb1\xb2\xdb \x01\x02\x03\x04 "
            "\xe0\xe1\xe3\xe4");
  OutTextXY(24, 252, "\xc9\xcd\xcd\xcb\xcd\xcd\xbb \xda\xc4\xc4\xc2\xc4\xc4\xbf");
  // Eight pixels below the row above, the height of the font at size 1, so the two halves of the
  // boxes meet without a gap.
  OutTextXY(24, 260, "\xc8\xcd\xcd\xca\xcd\xcd\xbc \xc0\xc4\xc4\xc1\xc4\xc4\xd9");
  SetTextStyle(DefaultFont, HorizDir, 2);
  SetColor(13);
  OutTextXY(24, 276, "Size 2");
  SetTextStyle(SmallFont, HorizDir, 4);
  SetColor(7);
  OutTextXY(24, 300, "09:05  The small stroked font: ABCDEFGHIJKLM nopqrstuvwxyz 0123456789");
}

void DrawImages() {
  SetFillStyle(SolidFill, 9);
  Bar(24, 340, 34, 356);
  SetColor(14);
  Line(24, 340, 34, 356);
  // ImageSize must get the same corners as GetImage below, or the buffer would not fit what is
  // stored in it.
  std::vector<uint8_t> image(ImageSize(24, 340, 34, 356));
  GetImage(24, 340, 34, 356, image.data());
  const uint16_t modes[] = {NormalPut, XORPut, OrPut, AndPut, NotPut};
  for (int i = 0; i < 5; ++i) {
    const auto x = static_cast<int16_t>(60 + i * 30);
    SetFillStyle(SolidFill, 6);
    // Each mode gets a backdrop of colour 6, as large as the image, to combine with. For the
    // image's colour 9, XOR and OR both give 15 and AND gives 0.
    Bar(x, 340, static_cast<int16_t>(x + 10), 356);
    PutImage(x, 340, image.data(), modes[i]);
  }
}

void DrawOwnColours() {
  // Entry 5 shows a DAC register set outside the library, as a settings file would.
  SetPalette(5, 40);
  // Pixels hold palette entries, not colours, so the bar of colour 5 that DrawColourBars left on
  // the screen changes too.
  BiosSetDacRegister(40, 63, 40, 10);
  SetFillStyle(SolidFill, 5);
  Bar(260, 340, 320, 380);
}

void DrawArrow() {
  // Each stroke is a column, its top row and its bottom row, relative to (400, 340): {1, 1, 11}
  // draws column 401 from row 341 to 351. Columns 6 and 7 appear twice because they have a gap.
  static constexpr int16_t Strokes[][3] = {{1, 1, 11}, {2, 2, 10}, {3, 3, 9},   {4, 4, 10},
                                           {5, 5, 12}, {6, 6, 8},  {6, 11, 14}, {7, 7, 8},
                                           {8, 8, 8},  {7, 13, 14}};
  SetColor(15);
  for (const auto& s : Strokes)
    Line(static_cast<int16_t>(400 + s[0]), static_cast<int16_t>(340 + s[1]),
         static_cast<int16_t>(400 + s[0]), static_cast<int16_t>(340 + s[2]));
}

// Draws the demonstration screen on a started graphics screen.
void DrawGraphicsDemo() {
  DrawColourBars();
  DrawShapes();
  DrawText();
  DrawImages();
  DrawOwnColours();
  DrawArrow();
}

}  // namespace

void GraphicsDemoMain() {
  // Driver and font are registered before InitGraph, so that it and the later SetTextStyle find
  // them in memory.
  RegisterBGIdriver(&EGAVGADriver);
  RegisterBGIfont(&LittFont);
  int16_t driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
  if (GraphResult() != grOk) {
    static constexpr char NoGraphicsMessage[] = "The graphics screen could not be started.\r\n";
    // The size less one leaves the terminating zero out of the output.
    DosWrite(DosStandardOutput, reinterpret_cast<const uint8_t*>(NoGraphicsMessage),
             sizeof NoGraphicsMessage - 1);
    DosTerminate(1);
  }
  DrawGraphicsDemo();
  uint16_t buttons = 0;
  MouseReset(buttons);
  for (;;) {
    int16_t x = 0, y = 0;
    MouseGetStatus(x, y, buttons);
    // Buttons are polled, so a click counts only if it is still down when the loop comes round.
    if (buttons != 0) break;
    // Every waiting key is read before leaving, so none is left over for whatever runs next.
    if (BiosKeyAvailable()) {
      while (BiosKeyAvailable()) BiosReadKey();
      break;
    }
  }
  CloseGraph();
  DosTerminate(0);
}
