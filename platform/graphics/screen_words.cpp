// Keeping the screen's words as the library draws: each text replaces the words its box
// overlaps, and each filled area clears the words wholly inside it and says which they were.
#include "platform/graphics/screen_words.h"

#include <algorithm>

#include "platform/graphics/graphics_state.h"

namespace machine::graphics {

namespace {

bool Overlap(const ScreenWord& a, const ScreenWord& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

const ScreenWords& WordsOnScreen() {
  return Library().words;
}

void NoteTextDrawn(int left, int top, int right, int bottom, std::string_view text) {
  if (text.empty() || right <= left) return;
  ScreenWords& words = Library().words;
  const ScreenWord word{left, top, right, bottom, std::string(text), words.fills};
  std::erase_if(words.on_screen,
                [&word](const ScreenWord& covered) { return Overlap(covered, word); });
  words.on_screen.push_back(word);
}

void NoteAreaFilled(int left, int top, int right, int bottom) {
  ScreenWords& words = Library().words;
  ++words.fills;
  words.covered.clear();
  std::erase_if(words.on_screen, [&](const ScreenWord& word) {
    const bool inside =
        word.left >= left && word.right <= right && word.top >= top && word.bottom <= bottom;
    if (inside) words.covered.push_back(word.text);
    return inside;
  });
}

}  // namespace machine::graphics
