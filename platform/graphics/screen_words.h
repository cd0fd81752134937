// The words the graphics library has drawn that are still on the screen, for a host that also
// offers the screen as text (a page's live region, which a screen reader reads): each text as
// the program drew it, with its box. A text drawn over another takes its place, and a filled
// area takes away the words it covers, as it takes away their pixels. The words drawn since
// the latest fill are what the program drew last on a fresh ground (a new saying on its
// cleared box), and the fill remembers what it covered, so a host can tell new words from
// old ones drawn again (a button drawn pressed).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace machine::graphics {

struct ScreenWord {
  int left = 0, top = 0, right = 0, bottom = 0;  // screen pixels, the right and bottom edges out
  std::string text;                              // character codes of the machine's code page
  uint32_t fill = 0;                             // the count of fills when it was drawn
};

struct ScreenWords {
  std::vector<ScreenWord> on_screen;  // in the order they were drawn
  uint32_t fills = 0;                 // areas filled since the library was reset
  std::vector<std::string> covered;   // the texts the latest fill took away, in drawing order
};

// The words on the screen now.
const ScreenWords& WordsOnScreen();

}  // namespace machine::graphics
