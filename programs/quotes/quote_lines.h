// How deskquote lays a quotation out on its two lines, shared with the tools that tell what
// deskquote will show: one line up to 40 characters, else a head of 32 characters and the
// rest of the word, then what is left.
#pragma once

#include <cstddef>
#include <string_view>

// The two lines a quotation is shown in, both at most MaxLineCharacters long whenever the
// quotation allows, parts of `quote`.
struct QuoteLines {
  std::string_view Line1;
  std::string_view Line2;
};
inline constexpr size_t MaxLineCharacters = 42;

// `quote` split into the two lines deskquote draws; Line2 is empty for a one-line quotation.
QuoteLines SplitQuotation(std::string_view quote);
