// The two-line split: the head-and-rest-of-word rule, and a fitting split for the quotations
// whose lines would run out of deskquote's text area under it.
#include "programs/quotes/quote_lines.h"

#include <algorithm>

namespace {

constexpr size_t OneLineCharacters = 40;
constexpr size_t HeadCharacters = 32;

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
