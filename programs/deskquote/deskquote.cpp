// deskquote's start-up, its quotation window and event loop. Everything is drawn while the
// palette is dark and then shown at once; a quotation takes one line up to 40 characters,
// else two: a head of 32 characters and the rest of the word, then what is left.
#include "programs/deskquote/deskquote.h"

#include <algorithm>

#include "platform/graphics/graphics.h"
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
constexpr size_t OneLineCharacters = 40;
constexpr size_t HeadCharacters = 32;
constexpr std::string_view Credit = "Taglines - a saying for the day, from tags.dat";

uint8_t QuoteSlots[QuoteBlockSize];
QuoteTable Quotes{QuoteSlots, 0, QuoteSlotKind::LengthCounted};
PaletteType SavedPalette;

// A split of `quote` into two lines that both fit: at the last space that leaves neither line
// too long, else (one long word) straight after MaxLineCharacters.
QuoteLines FittingSplit(std::string_view quote) {
  for (size_t space = std::min(quote.size() - 1, MaxLineCharacters); space > 0; --space) {
    if (quote[space] == ' ' && quote.size() - space - 1 <= MaxLineCharacters) {
      return {quote.substr(0, space), quote.substr(space + 1)};
    }
  }
  return {quote.substr(0, MaxLineCharacters), quote.substr(MaxLineCharacters)};
}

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

QuoteLines SplitQuotation(std::string_view quote) {
  if (quote.size() <= OneLineCharacters) return {quote, {}};
  const std::string_view head = quote.substr(0, HeadCharacters);
  const std::string_view rest = quote.substr(HeadCharacters);
  const size_t space = rest.find(' ');
  QuoteLines lines;
  if (space == std::string_view::npos) {
    lines = {head, rest};
  } else {
    lines = {quote.substr(0, HeadCharacters + space), rest.substr(space + 1)};
  }
  // Lines that would run out of the text area are laid out again so that they fit.
  if (lines.Line1.size() > MaxLineCharacters || lines.Line2.size() > MaxLineCharacters) {
    return FittingSplit(quote);
  }
  return lines;
}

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
