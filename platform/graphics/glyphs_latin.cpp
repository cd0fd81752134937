// The Latin letters of the 8x8 font beyond code page 437's: the accented capitals and the letters
// of western and northern European text (Ã, Õ, Ø, Ð, Þ, Œ), of central European text (Ą, Č, Ď, Ę,
// Ł, Ő, Ř, Ś, Ţ, Ů, Ž and the rest) and of Turkish (Ğ, İ, ı, Ş), in the shapes of default_font.cpp.
// A marked letter is its base letter with the mark added. Capitals shrink to rows 2..6 under a
// one-row mark on row 0 (acute and grave as a two-pixel dash, double acute as two of them,
// diaeresis, dot) or under a caron whose point rests on the letter, and Ê keeps its five rows under
// a circumflex resting on its top bar; under the other two-row marks (circumflex, tilde, breve) a
// capital stands on rows 3..6 below a free row, as the font's Ñ does, and Ů's U stands there under
// a whole ring. Lowercase sits on rows 3..6 under any mark above it, and ĺ on rows 2..6 under a
// one-row acute. Cedillas and ogoneks hang into row 7, and the caron of ď, ľ and ť is a stroke
// beside the ascender. The wide Œ and œ, ď with its stroke, and the letters crossed by a stroke (Đ,
// đ, Ł, Ø, ø) may reach columns 0 and 6; column 7 stays free so letters are spaced.
#include "platform/graphics/drawn_glyph.h"

namespace machine {
namespace {

// clang-format off
constexpr std::array kGlyphs = {
    Drawn(U'\u00C0',  // À LATIN CAPITAL LETTER A WITH GRAVE
          ".##....."
          "........"
          "..###..."
          ".#...#.."
          ".#####.."
          ".#...#.."
          ".#...#.."
          "........"),
    Drawn(U'\u00C1',  // Á LATIN CAPITAL LETTER A WITH ACUTE
          "....##.."
          "........"
          "..###..."
          ".#...#.."
          ".#####.."
          ".#...#.."
          ".#...#.."
          "........"),
    Drawn(U'\u00C2',  // Â LATIN CAPITAL LETTER A WITH CIRCUMFLEX
          "...#...."
          "..#.#..."
          "........"
          "..###..."
          ".#...#.."
          ".#####.."
          ".#...#.."
          "........"),
    Drawn(U'\u00C3',  // Ã LATIN CAPITAL LETTER A WITH TILDE
          "..##.#.."
          ".#..#..."
          "........"
          "..###..."
          ".#...#.."
          ".#####.."
          ".#...#.."
          "........"),
    Drawn(U'\u00C8',  // È LATIN CAPITAL LETTER E WITH GRAVE
          ".##....."
          "........"
          ".#####.."
          ".#......"
          ".####..."
          ".#......"
          ".#####.."
          "........"),
    Drawn(U'\u00CA',  // Ê LATIN CAPITAL LETTER E WITH CIRCUMFLEX
          "...#...."
          "..#.#..."
          ".#####.."
          ".#......"
          ".####..."
          ".#......"
          ".#####.."
          "........"),
    Drawn(U'\u00CB',  // Ë LATIN CAPITAL LETTER E WITH DIAERESIS
          "..#.#..."
          "........"
          ".#####.."
          ".#......"
          ".####..."
          ".#......"
          ".#####.."
          "........"),
    Drawn(U'\u00CC',  // Ì LATIN CAPITAL LETTER I WITH GRAVE
          ".##....."
          "........"
          "..###..."
          "...#...."
          "...#...."
          "...#...."
          "..###..."
          "........"),
    Drawn(U'\u00CD',  // Í LATIN CAPITAL LETTER I WITH ACUTE
          "....##.."
          "........"
          "..###..."
          "...#...."
          "...#...."
          "...#...."
          "..###..."
          "........"),
    Drawn(U'\u00CE',  // Î LATIN CAPITAL LETTER I WITH CIRCUMFLEX
          "...#...."
          "..#.#..."
          "........"
          "..###..."
          "...#...."
          "...#...."
          "..###..."
          "........"),
    Drawn(U'\u00CF',  // Ï LATIN CAPITAL LETTER I WITH DIAERESIS
          "..#.#..."
          "........"
          "..###..."
          "...#...."
          "...#...."
          "...#...."
          "..###..."
          "........"),
    Drawn(U'\u00D0',  // Ð LATIN CAPITAL LETTER ETH
          ".####..."
          ".#...#.."
          ".#...#.."
          "###..#.."
          ".#...#.."
          ".#...#.."
          ".####..."
          "........"),
    Drawn(U'\u00D2',  // Ò LATIN CAPITAL LETTER O WITH GRAVE
          ".##....."
          "........"
          "..###..."
          ".#...#.."
          ".#...#.."
          ".#...#.."
          "..###..."
          "........"),
    Drawn(U'\u00D3',  // Ó LATIN CAPITAL LETTER O WITH ACUTE
          "....##.."
          "........"
          "..###..."
          ".#...#.."
          ".#...#.."
          ".#...#.."
          "..###..."
          "........"),
    Drawn(U'\u00D4',  // Ô LATIN CAPITAL LETTER O WITH CIRCUMFLEX
          "...#...."
          "..#.#..."
          "........"
          "..###..."
          ".#...#.."
          ".#...#.."
          "..###..."
          "........"),
    Drawn(U'\u00D5',  // Õ LATIN CAPITAL LETTER O WITH TILDE
          "..##.#.."
          ".#..#..."
          "........"
          "..###..."
          ".#...#.."
          ".#...#.."
          "..###..."
          "........"),
    Drawn(U'\u00D8',  // Ø LATIN CAPITAL LETTER O WITH STROKE
          "..###.#."
          ".#...#.."
          ".#..##.."
          ".#.#.#.."
          ".##..#.."
          ".#...#.."
          "#.###..."
          "........"),
    Drawn(U'\u00D9',  // Ù LATIN CAPITAL LETTER U WITH GRAVE
          ".##....."
          "........"
          ".#...#.."
          ".#...#.."
          ".#...#.."
          ".#...#.."
          "..###..."
          "........"),
    Drawn(U'\u00DA',  // Ú LATIN CAPITAL LETTER U WITH ACUTE
          "....##.."
          "........"
          ".#...#.."
          ".#...#.."
          ".#...#.."
          ".#...#.."
          "..###..."
          "........"),
    Drawn(U'\u00DB',  // Û LATIN CAPITAL LETTER U WITH CIRCUMFLEX
          "...#...."
          "..#.#..."
          "........"
          ".#...#.."
          ".#...#.."
          ".#...#.."
          "..###..."
          "........"),
    Drawn(U'\u00DD',  // Ý LATIN CAPITAL LETTER Y WITH ACUTE
          "....##.."
          "........"
          ".#...#.."
          "..#.#..."
          "...#...."
          "...#...."
          "...#...."
          "........"),
    Drawn(U'\u00DE',  // Þ LATIN CAPITAL LETTER THORN
          ".#......"
          ".####..."
          ".#...#.."
          ".#...#.."
          ".####..."
          ".#......"
          ".#......"
          "........"),
    Drawn(U'\u00E3',  // ã LATIN SMALL LETTER A WITH TILDE
          "..##.#.."
          ".#..#..."
          "........"
          "..####.."
          ".#...#.."
          ".#..##.."
          "..##.#.."
          "........"),
    Drawn(U'\u00F0',  // ð LATIN SMALL LETTER ETH
          "..#.#..."
          "...#...."
          "..#.#..."
          "..####.."
          ".#...#.."
          ".#...#.."
          "..###..."
          "........"),
    Drawn(U'\u00F5',  // õ LATIN SMALL LETTER O WITH TILDE
          "..##.#.."
          ".#..#..."
          "........"
          "..###..."
          ".#...#.."
          ".#...#.."
          "..###..."
          "........"),
    Drawn(U'\u00F8',  // ø LATIN SMALL LETTER O WITH STROKE
          "........"
          "......#."
          "..####.."
          ".#..##.."
          ".#.#.#.."
          ".##..#.."
          ".####..."
          "#......."),
    Drawn(U'\u00FD',  // ý LATIN SMALL LETTER Y WITH ACUTE
          "....#..."
          "...#...."
          "........"
          ".#...#.."
          ".#...#.."
          "..####.."
          ".....#.."
          "..###..."),
    Drawn(U'\u00FE',  // þ LATIN SMALL LETTER THORN
          ".#......"
          ".#......"
          ".####..."
          ".#...#.."
          ".#...#.."
          ".####..."
          ".#......"
          ".#......"),
    Drawn(U'\u0102',  // Ă LATIN CAPITAL LETTER A WITH BREVE
          ".#...#.."
          "..###..."
          "........"
          "..###..."
          ".#...#.."
          ".#####.."
          ".#...#.."
          "........"),
    Drawn(U'\u0103',  // ă LATIN SMALL LETTER A WITH BREVE
          ".#...#.."
          "..###..."
          "........"
          "..####.."
          ".#...#.."
          ".#..##.."
          "..##.#.."
          "........"),
    Drawn(U'\u0104',  // Ą LATIN CAPITAL LETTER A WITH OGONEK
          "..###..."
          ".#...#.."
          ".#...#.."
          ".#####.."
          ".#...#.."
          ".#...#.."
          ".#...#.."
          "....##.."),
    Drawn(U'\u0105',  // ą LATIN SMALL LETTER A WITH OGONEK
          "........"
          "........"
          "..###..."
          ".....#.."
          "..####.."
          ".#...#.."
          "..####.."
          "....##.."),
    Drawn(U'\u0106',  // Ć LATIN CAPITAL LETTER C WITH ACUTE
          "....##.."
          "........"
          "..###..."
          ".#...#.."
          ".#......"
          ".#...#.."
          "..###..."
          "........"),
    Drawn(U'\u0107',  // ć LATIN SMALL LETTER C WITH ACUTE
          "....#..."
          "...#...."
          "........"
          "..####.."
          ".#......"
          ".#......"
          "..####.."
          "........"),
    Drawn(U'\u010C',  // Č LATIN CAPITAL LETTER C WITH CARON
          "..#.#..."
          "...#...."
          "..###..."
          ".#...#.."
          ".#......"
          ".#...#.."
          "..###..."
          "........"),
    Drawn(U'\u010D',  // č LATIN SMALL LETTER C WITH CARON
          "..#.#..."
          "...#...."
          "........"
          "..####.."
          ".#......"
          ".#......"
          "..####.."
          "........"),
    Drawn(U'\u010E',  // Ď LATIN CAPITAL LETTER D WITH CARON
          "..#.#..."
          "...#...."
          ".####..."
          ".#...#.."
          ".#...#.."
          ".#...#.."
          ".####..."
          "........"),
    Drawn(U'\u010F',  // ď LATIN SMALL LETTER D WITH CARON
          "....#.#."
          "....#.#."
          ".####..."
          "#...#..."
          "#...#..."
          "#...#..."
          ".####..."
          "........"),
    Drawn(U'\u0110',  // Đ LATIN CAPITAL LETTER D WITH STROKE
          ".####..."
          ".#...#.."
          ".#...#.."
          "###..#.."
          ".#...#.."
          ".#...#.."
          ".####..."
          "........"),
    Drawn(U'\u0111',  // đ LATIN SMALL LETTER D WITH STROKE
          ".....#.."
          "....###."
          ".....#.."
          "..####.."
          ".#...#.."
          ".#...#.."
          "..####.."
          "........"),
    Drawn(U'\u0118',  // Ę LATIN CAPITAL LETTER E WITH OGONEK
          ".#####.."
          ".#......"
          ".#......"
          ".####..."
          ".#......"
          ".#......"
          ".#####.."
          "....##.."),
    Drawn(U'\u0119',  // ę LATIN SMALL LETTER E WITH OGONEK
          "........"
          "........"
          "..###..."
          ".#...#.."
          ".#####.."
          ".#......"
          "..###..."
          "...##..."),
    Drawn(U'\u011A',  // Ě LATIN CAPITAL LETTER E WITH CARON
          "..#.#..."
          "...#...."
          ".#####.."
          ".#......"
          ".####..."
          ".#......"
          ".#####.."
          "........"),
    Drawn(U'\u011B',  // ě LATIN SMALL LETTER E WITH CARON
          "..#.#..."
          "...#...."
          "........"
          "..###..."
          ".#####.."
          ".#......"
          "..####.."
          "........"),
    Drawn(U'\u011E',  // Ğ LATIN CAPITAL LETTER G WITH BREVE
          ".#...#.."
          "..###..."
          "........"
          "..###..."
          ".#......"
          ".#..##.."
          "..####.."
          "........"),
    Drawn(U'\u011F',  // ğ LATIN SMALL LETTER G WITH BREVE
          ".#...#.."
          "..###..."
          "........"
          "..####.."
          ".#...#.."
          "..####.."
          ".....#.."
          "..###..."),
    Drawn(U'\u0130',  // İ LATIN CAPITAL LETTER I WITH DOT ABOVE
          "...#...."
          "........"
          "..###..."
          "...#...."
          "...#...."
          "...#...."
          "..###..."
          "........"),
    Drawn(U'\u0131',  // ı LATIN SMALL LETTER DOTLESS I
          "........"
          "........"
          "..##...."
          "...#...."
          "...#...."
          "...#...."
          "..###..."
          "........"),
    Drawn(U'\u0139',  // Ĺ LATIN CAPITAL LETTER L WITH ACUTE
          "....##.."
          "........"
          ".#......"
          ".#......"
          ".#......"
          ".#......"
          ".#####.."
          "........"),
    Drawn(U'\u013A',  // ĺ LATIN SMALL LETTER L WITH ACUTE
          "....##.."
          "........"
          "..##...."
          "...#...."
          "...#...."
          "...#...."
          "..###..."
          "........"),
    Drawn(U'\u013D',  // Ľ LATIN CAPITAL LETTER L WITH CARON
          ".#..#..."
          ".#..#..."
          ".#......"
          ".#......"
          ".#......"
          ".#......"
          ".#####.."
          "........"),
    Drawn(U'\u013E',  // ľ LATIN SMALL LETTER L WITH CARON
          "..##.#.."
          "...#.#.."
          "...#...."
          "...#...."
          "...#...."
          "...#...."
          "..###..."
          "........"),
    Drawn(U'\u0141',  // Ł LATIN CAPITAL LETTER L WITH STROKE
          ".#......"
          ".#......"
          ".#......"
          ".##....."
          "##......"
          ".#......"
          ".#####.."
          "........"),
    Drawn(U'\u0142',  // ł LATIN SMALL LETTER L WITH STROKE
          "..##...."
          "...#...."
          "...#...."
          "...##..."
          "..##...."
          "...#...."
          "..###..."
          "........"),
    Drawn(U'\u0143',  // Ń LATIN CAPITAL LETTER N WITH ACUTE
          "....##.."
          "........"
          ".#...#.."
          ".##..#.."
          ".#.#.#.."
          ".#..##.."
          ".#...#.."
          "........"),
    Drawn(U'\u0144',  // ń LATIN SMALL LETTER N WITH ACUTE
          "....#..."
          "...#...."
          "........"
          ".####..."
          ".#...#.."
          ".#...#.."
          ".#...#.."
          "........"),
    Drawn(U'\u0147',  // Ň LATIN CAPITAL LETTER N WITH CARON
          "..#.#..."
          "...#...."
          ".#...#.."
          ".##..#.."
          ".#.#.#.."
          ".#..##.."
          ".#...#.."
          "........"),
    Drawn(U'\u0148',  // ň LATIN SMALL LETTER N WITH CARON
          "..#.#..."
          "...#...."
          "........"
          ".####..."
          ".#...#.."
          ".#...#.."
          ".#...#.."
          "........"),
    Drawn(U'\u0150',  // Ő LATIN CAPITAL LETTER O WITH DOUBLE ACUTE
          ".##.##.."
          "........"
          "..###..."
          ".#...#.."
          ".#...#.."
          ".#...#.."
          "..###..."
          "........"),
    Drawn(U'\u0151',  // ő LATIN SMALL LETTER O WITH DOUBLE ACUTE
          "...#.#.."
          "..#.#..."
          "........"
          "..###..."
          ".#...#.."
          ".#...#.."
          "..###..."
          "........"),
    Drawn(U'\u0152',  // Œ LATIN CAPITAL LIGATURE OE
          ".######."
          "#..#...."
          "#..#...."
          "#..###.."
          "#..#...."
          "#..#...."
          ".######."
          "........"),
    Drawn(U'\u0153',  // œ LATIN SMALL LIGATURE OE
          "........"
          "........"
          ".##.##.."
          "#..#..#."
          "#..####."
          "#..#...."
          ".##.###."
          "........"),
    Drawn(U'\u0154',  // Ŕ LATIN CAPITAL LETTER R WITH ACUTE
          "....##.."
          "........"
          ".####..."
          ".#...#.."
          ".####..."
          ".#..#..."
          ".#...#.."
          "........"),
    Drawn(U'\u0155',  // ŕ LATIN SMALL LETTER R WITH ACUTE
          "....#..."
          "...#...."
          "........"
          ".#.##..."
          ".##..#.."
          ".#......"
          ".#......"
          "........"),
    Drawn(U'\u0158',  // Ř LATIN CAPITAL LETTER R WITH CARON
          "..#.#..."
          "...#...."
          ".####..."
          ".#...#.."
          ".####..."
          ".#..#..."
          ".#...#.."
          "........"),
    Drawn(U'\u0159',  // ř LATIN SMALL LETTER R WITH CARON
          "..#.#..."
          "...#...."
          "........"
          ".#.##..."
          ".##..#.."
          ".#......"
          ".#......"
          "........"),
    Drawn(U'\u015A',  // Ś LATIN CAPITAL LETTER S WITH ACUTE
          "....##.."
          "........"
          "..####.."
          ".#......"
          "..###..."
          ".....#.."
          ".####..."
          "........"),
    Drawn(U'\u015B',  // ś LATIN SMALL LETTER S WITH ACUTE
          "....#..."
          "...#...."
          "........"
          "..####.."
          ".##....."
          "...###.."
          ".####..."
          "........"),
    Drawn(U'\u015E',  // Ş LATIN CAPITAL LETTER S WITH CEDILLA
          "..###..."
          ".#...#.."
          ".#......"
          "..###..."
          ".....#.."
          ".#...#.."
          "..###..."
          "...##..."),
    Drawn(U'\u015F',  // ş LATIN SMALL LETTER S WITH CEDILLA
          "........"
          "........"
          "..####.."
          ".#......"
          "..###..."
          ".....#.."
          ".####..."
          "..##...."),
    Drawn(U'\u0160',  // Š LATIN CAPITAL LETTER S WITH CARON
          "..#.#..."
          "...#...."
          "..####.."
          ".#......"
          "..###..."
          ".....#.."
          ".####..."
          "........"),
    Drawn(U'\u0161',  // š LATIN SMALL LETTER S WITH CARON
          "..#.#..."
          "...#...."
          "........"
          "..####.."
          ".##....."
          "...###.."
          ".####..."
          "........"),
    Drawn(U'\u0162',  // Ţ LATIN CAPITAL LETTER T WITH CEDILLA
          ".#####.."
          "...#...."
          "...#...."
          "...#...."
          "...#...."
          "...#...."
          "...#...."
          "...##..."),
    Drawn(U'\u0163',  // ţ LATIN SMALL LETTER T WITH CEDILLA
          "..#....."
          "..#....."
          ".####..."
          "..#....."
          "..#....."
          "..#..#.."
          "...##..."
          "...##..."),
    Drawn(U'\u0164',  // Ť LATIN CAPITAL LETTER T WITH CARON
          "..#.#..."
          "...#...."
          ".#####.."
          "...#...."
          "...#...."
          "...#...."
          "...#...."
          "........"),
    Drawn(U'\u0165',  // ť LATIN SMALL LETTER T WITH CARON
          "..#..#.."
          "..#..#.."
          ".####..."
          "..#....."
          "..#....."
          "..#..#.."
          "...##..."
          "........"),
    Drawn(U'\u016E',  // Ů LATIN CAPITAL LETTER U WITH RING ABOVE
          "...#...."
          "..#.#..."
          "...#...."
          ".#...#.."
          ".#...#.."
          ".#...#.."
          "..###..."
          "........"),
    Drawn(U'\u016F',  // ů LATIN SMALL LETTER U WITH RING ABOVE
          "...#...."
          "..#.#..."
          "...#...."
          ".#...#.."
          ".#...#.."
          ".#..##.."
          "..##.#.."
          "........"),
    Drawn(U'\u0170',  // Ű LATIN CAPITAL LETTER U WITH DOUBLE ACUTE
          ".##.##.."
          "........"
          ".#...#.."
          ".#...#.."
          ".#...#.."
          ".#...#.."
          "..###..."
          "........"),
    Drawn(U'\u0171',  // ű LATIN SMALL LETTER U WITH DOUBLE ACUTE
          "...#.#.."
          "..#.#..."
          "........"
          ".#...#.."
          ".#...#.."
          ".#..##.."
          "..##.#.."
          "........"),
    Drawn(U'\u0178',  // Ÿ LATIN CAPITAL LETTER Y WITH DIAERESIS
          "..#.#..."
          "........"
          ".#...#.."
          "..#.#..."
          "...#...."
          "...#...."
          "...#...."
          "........"),
    Drawn(U'\u0179',  // Ź LATIN CAPITAL LETTER Z WITH ACUTE
          "....##.."
          "........"
          ".#####.."
          "....#..."
          "...#...."
          "..#....."
          ".#####.."
          "........"),
    Drawn(U'\u017A',  // ź LATIN SMALL LETTER Z WITH ACUTE
          "....#..."
          "...#...."
          "........"
          ".#####.."
          "....#..."
          "...#...."
          ".#####.."
          "........"),
    Drawn(U'\u017B',  // Ż LATIN CAPITAL LETTER Z WITH DOT ABOVE
          "...#...."
          "........"
          ".#####.."
          "....#..."
          "...#...."
          "..#....."
          ".#####.."
          "........"),
    Drawn(U'\u017C',  // ż LATIN SMALL LETTER Z WITH DOT ABOVE
          "........"
          "...#...."
          "........"
          ".#####.."
          "....#..."
          "...#...."
          ".#####.."
          "........"),
    Drawn(U'\u017D',  // Ž LATIN CAPITAL LETTER Z WITH CARON
          "..#.#..."
          "...#...."
          ".#####.."
          "....#..."
          "...#...."
          "..#....."
          ".#####.."
          "........"),
    Drawn(U'\u017E',  // ž LATIN SMALL LETTER Z WITH CARON
          "..#.#..."
          "...#...."
          "........"
          ".#####.."
          "....#..."
          "...#...."
          ".#####.."
          "........"),
};
// clang-format on

static_assert(SortedByCharacter(kGlyphs));

}  // namespace

std::span<const CharacterGlyph> LatinGlyphs() {
  return kGlyphs;
}

}  // namespace machine
