// Static text layout. Breaking is greedy, as a dialog's text has always been broken: as many
// words on a line as fit, the blanks at a break dropped, a line end starting a new line.
#include "platform/windows/static_text.h"

namespace win {
namespace {

struct Marked {
  uint8_t code;
  bool underlined;
};

// The characters of `text` with prefix marks taken out: "&x" underlines x, "&&" is one "&".
std::vector<Marked> TakeOutPrefixes(std::string_view text, bool prefixes) {
  std::vector<Marked> out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto code = static_cast<uint8_t>(text[i]);
    if (prefixes && code == '&') {
      if (i + 1 == text.size()) break;
      const auto next = static_cast<uint8_t>(text[++i]);
      out.push_back({next, next != '&'});
      continue;
    }
    out.push_back({code, false});
  }
  return out;
}

int Advance(const RasterFont& font, uint8_t code) {
  return font.At(code).advance;
}

TextLine MakeLine(const std::vector<Marked>& marked, size_t begin, size_t end,
                  const RasterFont& font) {
  TextLine line;
  for (size_t i = begin; i < end; ++i) {
    if (marked[i].underlined && line.underlined < 0) {
      line.underlined = static_cast<int>(line.characters.size());
    }
    line.characters.push_back(marked[i].code);
    line.width += Advance(font, marked[i].code);
  }
  return line;
}

// Appends the lines of one paragraph (no line ends in it) to `lines`.
void BreakParagraph(const std::vector<Marked>& marked, size_t begin, size_t end,
                    const RasterFont& font, int width, std::vector<TextLine>& lines) {
  size_t at = begin;
  do {
    int used = 0;
    size_t fits = at;
    size_t last_blank = end;
    while (fits < end) {
      const int advance = Advance(font, marked[fits].code);
      if (used + advance > width && fits > at) break;
      if (marked[fits].code == ' ') last_blank = fits;
      used += advance;
      ++fits;
    }
    size_t line_end = fits;
    size_t next = fits;
    if (fits < end) {
      if (marked[fits].code == ' ') {
        line_end = fits;
      } else if (last_blank != end && last_blank > at) {
        line_end = last_blank;
        next = last_blank;
      }
      // A word too wide for a whole line is broken where it stops fitting.
    }
    while (line_end > at && line_end < end && marked[line_end - 1].code == ' ') --line_end;
    lines.push_back(MakeLine(marked, at, line_end, font));
    at = next;
    if (at < end) {
      while (at < end && marked[at].code == ' ') ++at;
      if (at == end) break;
    }
  } while (at < end);
}

}  // namespace

int TextWidth(std::string_view characters, const RasterFont& font) {
  int width = 0;
  for (const char c : characters) width += Advance(font, static_cast<uint8_t>(c));
  return width;
}

std::vector<TextLine> LayOutStaticText(std::string_view text, const RasterFont& font, int width,
                                       uint32_t style) {
  const uint32_t kind = style & 0x1F;
  const bool wraps = kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT;
  const std::vector<Marked> marked = TakeOutPrefixes(text, (style & SS_NOPREFIX) == 0);
  std::vector<TextLine> lines;
  size_t begin = 0;
  for (size_t i = 0; i <= marked.size(); ++i) {
    const bool line_end = i < marked.size() && (marked[i].code == '\r' || marked[i].code == '\n');
    if (i < marked.size() && !line_end) continue;
    if (wraps && i > begin) {
      BreakParagraph(marked, begin, i, font, width, lines);
    } else {
      lines.push_back(MakeLine(marked, begin, i, font));
    }
    if (line_end && marked[i].code == '\r' && i + 1 < marked.size() && marked[i + 1].code == '\n') {
      ++i;
    }
    begin = i + 1;
  }
  return lines;
}

}  // namespace win
