// deskquote's start-up, its quotation window and event loop. Everything is drawn while the
// palette is dark and then shown at once, a quotation on the two lines of SplitQuotation
// (programs/quotes/quote_lines.h).
#include "programs/deskquote/deskquote.h"

#include "platform/graphics/graphics.h"
#include "programs/quotes/quote_lines.h"
#include "programs/quotes/quotes.h"
#include "programs/toolkit/toolkit.h"

namespace {

constexpr int16_t TextLeft = 150;
constexpr int16_t TextTop = 210;
constexpr int16_t TextRight = 488;
constexpr int16_t TextBottom = 270;
constexpr int16_t CentreX = 320;
constexpr int16_t Line1Top = 230;
constexpr int16_t Line2Top = 240;
constexpr std::string_view Credit = "Taglines - a saying for the day, from tags.dat";

uint8_t QuoteSlots[QuoteBlockSize];
QuoteTable Quotes{QuoteSlots, 0, QuoteSlotKind::LengthCounted};
PaletteType SavedPalette;

void DrawCentred(int16_t top, std::string_view line) {
  DrawShadowText(static_cast<int16_t>(CentreX - TextWidth(line) / 2), top, line);
}

void ShowRandomQuote() {
  SeedFromClock();
  HidePointer();
  Bar(TextLeft, TextTop, TextRight, TextBottom);
  const QuoteText quote = QuoteAt(Quotes, PickQuote(Quotes));
  const QuoteLines lines =
      SplitQuotation({reinterpret_cast<const char*>(quote.Characters), quote.Length});
  DrawCentred(Line1Top, lines.Line1);
  DrawCentred(Line2Top, lines.Line2);
}

void OpenQuoteWindow() {
  WindowHasCloseButton = true;
  OpenWindow(TextLeft, TextTop, TextRight, TextBottom, "Quote for the day");
  ShowRandomQuote();
}

bool RightClickedInside(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  PollPointer();
  if (!PointerStrictlyInside(x1, y1, x2, y2)) return false;
  // Without a mouse, reading the buttons uses up a waiting Space as well, which the click
  // test right after this one is waiting for; only an Enter is this test's to take.
  if (!MousePresent && !EnterPressed) return false;
  ReadButtons();
  return RightButtonDown;
}

}  // namespace

void DeskquoteMain() {
  LoadQuotes(Quotes, QuoteFailurePolicy::KeepWhatWasRead);
  StartApplet();
  GetPalette(SavedPalette);
  for (uint16_t entry = 1; entry <= 15; ++entry) SetPalette(entry, 0);
  HidePointer();
  SetTextStyle(SmallFont, HorizDir, 4);
  SetColor(8);
  OutTextXY(250, 465, Credit);
  ClockEnabled = false;
  OpenQuoteWindow();
  SetAllPalette(SavedPalette);
  for (;;) {
    if (RightClickedInside(TextLeft, TextTop, TextRight, TextBottom)) {
      ShowRandomQuote();
      do {
        PollPointer();
        ReadButtons();
      } while (RightButtonDown);
    }
    if (ClickedInside(TextLeft, TextTop, TextRight, TextBottom)) break;
    TrackCloseButton(TextRight, TextTop);
    if (CloseRequested) break;
  }
  EndApplet();
}
