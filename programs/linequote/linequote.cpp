// linequote's program body: load with every file step tested, seed, print in white, end.
#include "programs/linequote/linequote.h"

#include "platform/dos/dos.h"
#include "programs/console/console.h"
#include "programs/quotes/quotes.h"

namespace {

constexpr uint8_t White = 15;
constexpr uint8_t LightGray = 7;

uint8_t QuoteSlots[QuoteBlockSize];
QuoteTable Quotes{QuoteSlots, 0, QuoteSlotKind::LengthCounted};

}  // namespace

void LinequoteMain() {
  ConsoleStartUp();
  LoadQuotes(Quotes, QuoteFailurePolicy::EndProgram);
  SeedFromClock();
  TextColor(White);
  const QuoteText quote = QuoteAt(Quotes, PickQuote(Quotes));
  WriteLine(quote.Characters, quote.Length);
  TextColor(LightGray);
  DosTerminate(0);
}
