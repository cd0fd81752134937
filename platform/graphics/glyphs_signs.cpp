// The 8×8 font's signs beyond code page 437's: the punctuation, currency and trade signs and the
// spacing accents of the other DOS code pages and the Windows ones. An accent stands where the
// font's accented letters carry it: the acute, circumflex, caron, breve, dot, tilde and double
// acute on rows 0..1 as over a small letter, the diaeresis and macron on row 0, the cedilla and
// ogonek hanging from row 6 into row 7; the soft hyphen is the hyphen. Quotation marks are the
// comma's shape, low on rows 5..7 or high on rows 0..2, turned over for the opening ones, and
// superscripts stand on rows 0..3 as ² does. The dashes share the hyphen's row 3 and grow from its
// five columns to seven for the en dash and to the whole cell for the em dash and the horizontal
// bar, so that a run of them joins; the double low line doubles _ on row 5. Other signs keep
// column 7 free so they are spaced like letters, all but № and ™, which need all eight columns.
#include "platform/graphics/drawn_glyph.h"

namespace machine {
namespace {

// clang-format off
constexpr std::array kGlyphs = {
    Drawn(U'\u00A4',  // ¤ CURRENCY SIGN
          "........"
          ".#...#.."
          "..###..."
          "..#.#..."
          "..###..."
          ".#...#.."
          "........"
          "........"),
    Drawn(U'\u00A6',  // ¦ BROKEN BAR
          "...#...."
          "...#...."
          "...#...."
          "........"
          "........"
          "...#...."
          "...#...."
          "...#...."),
    Drawn(U'\u00A8',  // ¨ DIAERESIS
          "..#.#..."
          "........"
          "........"
          "........"
          "........"
          "........"
          "........"
          "........"),
    Drawn(U'\u00A9',  // © COPYRIGHT SIGN
          ".#####.."
          "#.....#."
          "#..##.#."
          "#.#...#."
          "#..##.#."
          "#.....#."
          ".#####.."
          "........"),
    Drawn(U'\u00AD',  // SOFT HYPHEN (invisible where written; drawn as the hyphen)
          "........"
          "........"
          "........"
          ".#####.."
          "........"
          "........"
          "........"
          "........"),
    Drawn(U'\u00AE',  // ® REGISTERED SIGN
          ".#####.."
          "#.....#."
          "#.##..#."
          "#.##..#."
          "#.#.#.#."
          "#.....#."
          ".#####.."
          "........"),
    Drawn(U'\u00AF',  // ¯ MACRON
          ".#####.."
          "........"
          "........"
          "........"
          "........"
          "........"
          "........"
          "........"),
    Drawn(U'\u00B3',  // ³ SUPERSCRIPT THREE
          "..###..."
          "...#...."
          "....#..."
          "..##...."
          "........"
          "........"
          "........"
          "........"),
    Drawn(U'\u00B4',  // ´ ACUTE ACCENT
          "....#..."
          "...#...."
          "........"
          "........"
          "........"
          "........"
          "........"
          "........"),
    Drawn(U'\u00B8',  // ¸ CEDILLA
          "........"
          "........"
          "........"
          "........"
          "........"
          "........"
          "...#...."
          "..##...."),
    Drawn(U'\u00B9',  // ¹ SUPERSCRIPT ONE
          "...#...."
          "..##...."
          "...#...."
          "..###..."
          "........"
          "........"
          "........"
          "........"),
    Drawn(U'\u00BE',  // ¾ VULGAR FRACTION THREE QUARTERS
          "###...#."
          ".##..#.."
          "###.#..."
          "...#...."
          "..#.#.#."
          ".#..###."
          "#.....#."
          "........"),
    Drawn(U'\u00D7',  // × MULTIPLICATION SIGN
          "........"
          ".#...#.."
          "..#.#..."
          "...#...."
          "..#.#..."
          ".#...#.."
          "........"
          "........"),
    Drawn(U'\u02C6',  // ˆ MODIFIER LETTER CIRCUMFLEX ACCENT
          "...#...."
          "..#.#..."
          "........"
          "........"
          "........"
          "........"
          "........"
          "........"),
    Drawn(U'\u02C7',  // ˇ CARON
          "..#.#..."
          "...#...."
          "........"
          "........"
          "........"
          "........"
          "........"
          "........"),
    Drawn(U'\u02D8',  // ˘ BREVE
          ".#...#.."
          "..###..."
          "........"
          "........"
          "........"
          "........"
          "........"
          "........"),
    Drawn(U'\u02D9',  // ˙ DOT ABOVE
          "...#...."
          "........"
          "........"
          "........"
          "........"
          "........"
          "........"
          "........"),
    Drawn(U'\u02DB',  // ˛ OGONEK
          "........"
          "........"
          "........"
          "........"
          "........"
          "........"
          "..#....."
          "...##..."),
    Drawn(U'\u02DC',  // ˜ SMALL TILDE
          "..##.#.."
          ".#..#..."
          "........"
          "........"
          "........"
          "........"
          "........"
          "........"),
    Drawn(U'\u02DD',  // ˝ DOUBLE ACUTE ACCENT
          "..#..#.."
          ".#..#..."
          "........"
          "........"
          "........"
          "........"
          "........"
          "........"),
    Drawn(U'\u2013',  // – EN DASH
          "........"
          "........"
          "........"
          "#######."
          "........"
          "........"
          "........"
          "........"),
    Drawn(U'\u2014',  // — EM DASH
          "........"
          "........"
          "........"
          "########"
          "........"
          "........"
          "........"
          "........"),
    Drawn(U'\u2015',  // ― HORIZONTAL BAR
          "........"
          "........"
          "........"
          "########"
          "........"
          "........"
          "........"
          "........"),
    Drawn(U'\u2017',  // ‗ DOUBLE LOW LINE
          "........"
          "........"
          "........"
          "........"
          "........"
          "########"
          "........"
          "########"),
    Drawn(U'\u2018',  // ‘ LEFT SINGLE QUOTATION MARK
          "....#..."
          "...#...."
          "...#...."
          "........"
          "........"
          "........"
          "........"
          "........"),
    Drawn(U'\u2019',  // ’ RIGHT SINGLE QUOTATION MARK
          "...#...."
          "...#...."
          "..#....."
          "........"
          "........"
          "........"
          "........"
          "........"),
    Drawn(U'\u201A',  // ‚ SINGLE LOW-9 QUOTATION MARK
          "........"
          "........"
          "........"
          "........"
          "........"
          "...#...."
          "...#...."
          "..#....."),
    Drawn(U'\u201C',  // “ LEFT DOUBLE QUOTATION MARK
          "..#..#.."
          ".#..#..."
          ".#..#..."
          "........"
          "........"
          "........"
          "........"
          "........"),
    Drawn(U'\u201D',  // ” RIGHT DOUBLE QUOTATION MARK
          "..#..#.."
          "..#..#.."
          ".#..#..."
          "........"
          "........"
          "........"
          "........"
          "........"),
    Drawn(U'\u201E',  // „ DOUBLE LOW-9 QUOTATION MARK
          "........"
          "........"
          "........"
          "........"
          "........"
          "..#..#.."
          "..#..#.."
          ".#..#..."),
    Drawn(U'\u2020',  // † DAGGER
          "...#...."
          ".#####.."
          "...#...."
          "...#...."
          "...#...."
          "...#...."
          "...#...."
          "........"),
    Drawn(U'\u2021',  // ‡ DOUBLE DAGGER
          "...#...."
          ".#####.."
          "...#...."
          "...#...."
          "...#...."
          ".#####.."
          "...#...."
          "........"),
    Drawn(U'\u2026',  // … HORIZONTAL ELLIPSIS
          "........"
          "........"
          "........"
          "........"
          "........"
          "........"
          "#..#..#."
          "........"),
    Drawn(U'\u2030',  // ‰ PER MILLE SIGN
          "##...#.."
          "##..#..."
          "...#...."
          "..#....."
          ".#......"
          "..##.##."
          "..##.##."
          "........"),
    Drawn(U'\u2039',  // ‹ SINGLE LEFT-POINTING ANGLE QUOTATION MARK
          "........"
          "....#..."
          "...#...."
          "..#....."
          "...#...."
          "....#..."
          "........"
          "........"),
    Drawn(U'\u203A',  // › SINGLE RIGHT-POINTING ANGLE QUOTATION MARK
          "........"
          "..#....."
          "...#...."
          "....#..."
          "...#...."
          "..#....."
          "........"
          "........"),
    Drawn(U'\u20AC',  // € EURO SIGN
          "..###..."
          ".#...#.."
          "####...."
          ".#......"
          "####...."
          ".#...#.."
          "..###..."
          "........"),
    Drawn(U'\u2116',  // № NUMERO SIGN
          "#..#...."
          "##.#.###"
          "#.##.#.#"
          "#..#.###"
          "#..#...."
          "#..#.###"
          "#..#...."
          "........"),
    Drawn(U'\u2122',  // ™ TRADE MARK SIGN
          "####...#"
          ".#.##.##"
          ".#.#.#.#"
          ".#.#...#"
          "........"
          "........"
          "........"
          "........"),
};
// clang-format on

static_assert(SortedByCharacter(kGlyphs));

}  // namespace

std::span<const CharacterGlyph> SignGlyphs() {
  return kGlyphs;
}

}  // namespace machine
