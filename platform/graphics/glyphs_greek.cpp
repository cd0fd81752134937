// The 8×8 font's Greek: the capitals and small letters of the Greek code pages that code page
// 437 has no glyph for, the letters with tonos and dialytika, and the two spacing tonos marks.
// The Greek letters 437 does have (α Γ δ ε Θ µ π Σ σ τ Φ φ Ω) serve Greek text as they are, and
// these are drawn to go with them: a letter with the shape of a Latin one (Α Β Ε Ζ Η Ι Κ Μ Ν Ο Ρ
// Τ Υ Χ ο ν) is that letter's glyph row for row, and μ is µ's, so mixed text is even. Capitals
// stand on rows 0..6 in columns 1..5; small letters have their x-height on rows 2..6, ascenders
// from row 0 and descenders on row 7, and ω, being wide, spans columns 0..6. A capital's tonos
// stands at its upper left, as Greek writes it: a tick on column 0, rows 0..1, with the capital
// kept at full height and moved right as far as it takes to leave column 1 clear. A small
// letter's tonos is á's acute on rows 0..1 over the letter drawn one row shorter (rows 3..6);
// with the dialytika as well, the two dots stand either side of the acute's foot. The dialytika
// alone is ä's dots on row 0, over a full-height small letter or over a capital shortened to rows
// 2..6 as Ä is. Column 7 stays free so letters are spaced.
#include "platform/graphics/drawn_glyph.h"

namespace machine {
namespace {

// clang-format off
constexpr std::array kGlyphs = {
    Drawn(U'\u0384',  // ΄ GREEK TONOS
          "....#..."
          "...#...."
          "........"
          "........"
          "........"
          "........"
          "........"
          "........"),
    Drawn(U'\u0385',  // ΅ GREEK DIALYTIKA TONOS
          "....#..."
          ".#.#.#.."
          "........"
          "........"
          "........"
          "........"
          "........"
          "........"),
    Drawn(U'\u0386',  // Ά GREEK CAPITAL LETTER ALPHA WITH TONOS
          "#...###."
          "#.#...#."
          "..#...#."
          "..#####."
          "..#...#."
          "..#...#."
          "..#...#."
          "........"),
    Drawn(U'\u0388',  // Έ GREEK CAPITAL LETTER EPSILON WITH TONOS
          "#.#####."
          "#.#....."
          "..#....."
          "..####.."
          "..#....."
          "..#....."
          "..#####."
          "........"),
    Drawn(U'\u0389',  // Ή GREEK CAPITAL LETTER ETA WITH TONOS
          "#.#...#."
          "#.#...#."
          "..#...#."
          "..#####."
          "..#...#."
          "..#...#."
          "..#...#."
          "........"),
    Drawn(U'\u038A',  // Ί GREEK CAPITAL LETTER IOTA WITH TONOS
          "#.###..."
          "#..#...."
          "...#...."
          "...#...."
          "...#...."
          "...#...."
          "..###..."
          "........"),
    Drawn(U'\u038C',  // Ό GREEK CAPITAL LETTER OMICRON WITH TONOS
          "#..###.."
          "#.#...#."
          "..#...#."
          "..#...#."
          "..#...#."
          "..#...#."
          "...###.."
          "........"),
    Drawn(U'\u038E',  // Ύ GREEK CAPITAL LETTER UPSILON WITH TONOS
          "#.#...#."
          "#.#...#."
          "...#.#.."
          "....#..."
          "....#..."
          "....#..."
          "....#..."
          "........"),
    Drawn(U'\u038F',  // Ώ GREEK CAPITAL LETTER OMEGA WITH TONOS
          "#..###.."
          "#.#...#."
          "..#...#."
          "..#...#."
          "...#.#.."
          "...#.#.."
          "..##.##."
          "........"),
    Drawn(U'\u0390',  // ΐ GREEK SMALL LETTER IOTA WITH DIALYTIKA AND TONOS
          "....#..."
          ".#.#.#.."
          "........"
          "...#...."
          "...#...."
          "...#...."
          "....##.."
          "........"),
    Drawn(U'\u0391',  // Α GREEK CAPITAL LETTER ALPHA
          "..###..."
          ".#...#.."
          ".#...#.."
          ".#####.."
          ".#...#.."
          ".#...#.."
          ".#...#.."
          "........"),
    Drawn(U'\u0392',  // Β GREEK CAPITAL LETTER BETA
          ".####..."
          ".#...#.."
          ".#...#.."
          ".####..."
          ".#...#.."
          ".#...#.."
          ".####..."
          "........"),
    Drawn(U'\u0394',  // Δ GREEK CAPITAL LETTER DELTA
          "...#...."
          "...#...."
          "..#.#..."
          "..#.#..."
          ".#...#.."
          ".#...#.."
          ".#####.."
          "........"),
    Drawn(U'\u0395',  // Ε GREEK CAPITAL LETTER EPSILON
          ".#####.."
          ".#......"
          ".#......"
          ".####..."
          ".#......"
          ".#......"
          ".#####.."
          "........"),
    Drawn(U'\u0396',  // Ζ GREEK CAPITAL LETTER ZETA
          ".#####.."
          ".....#.."
          "....#..."
          "...#...."
          "..#....."
          ".#......"
          ".#####.."
          "........"),
    Drawn(U'\u0397',  // Η GREEK CAPITAL LETTER ETA
          ".#...#.."
          ".#...#.."
          ".#...#.."
          ".#####.."
          ".#...#.."
          ".#...#.."
          ".#...#.."
          "........"),
    Drawn(U'\u0399',  // Ι GREEK CAPITAL LETTER IOTA
          "..###..."
          "...#...."
          "...#...."
          "...#...."
          "...#...."
          "...#...."
          "..###..."
          "........"),
    Drawn(U'\u039A',  // Κ GREEK CAPITAL LETTER KAPPA
          ".#...#.."
          ".#..#..."
          ".#.#...."
          ".##....."
          ".#.#...."
          ".#..#..."
          ".#...#.."
          "........"),
    Drawn(U'\u039B',  // Λ GREEK CAPITAL LETTER LAMDA
          "...#...."
          "...#...."
          "..#.#..."
          "..#.#..."
          ".#...#.."
          ".#...#.."
          ".#...#.."
          "........"),
    Drawn(U'\u039C',  // Μ GREEK CAPITAL LETTER MU
          ".#...#.."
          ".##.##.."
          ".#.#.#.."
          ".#.#.#.."
          ".#...#.."
          ".#...#.."
          ".#...#.."
          "........"),
    Drawn(U'\u039D',  // Ν GREEK CAPITAL LETTER NU
          ".#...#.."
          ".#...#.."
          ".##..#.."
          ".#.#.#.."
          ".#..##.."
          ".#...#.."
          ".#...#.."
          "........"),
    Drawn(U'\u039E',  // Ξ GREEK CAPITAL LETTER XI
          ".#####.."
          "........"
          "........"
          "..###..."
          "........"
          "........"
          ".#####.."
          "........"),
    Drawn(U'\u039F',  // Ο GREEK CAPITAL LETTER OMICRON
          "..###..."
          ".#...#.."
          ".#...#.."
          ".#...#.."
          ".#...#.."
          ".#...#.."
          "..###..."
          "........"),
    Drawn(U'\u03A0',  // Π GREEK CAPITAL LETTER PI
          ".#####.."
          ".#...#.."
          ".#...#.."
          ".#...#.."
          ".#...#.."
          ".#...#.."
          ".#...#.."
          "........"),
    Drawn(U'\u03A1',  // Ρ GREEK CAPITAL LETTER RHO
          ".####..."
          ".#...#.."
          ".#...#.."
          ".####..."
          ".#......"
          ".#......"
          ".#......"
          "........"),
    Drawn(U'\u03A4',  // Τ GREEK CAPITAL LETTER TAU
          ".#####.."
          "...#...."
          "...#...."
          "...#...."
          "...#...."
          "...#...."
          "...#...."
          "........"),
    Drawn(U'\u03A5',  // Υ GREEK CAPITAL LETTER UPSILON
          ".#...#.."
          ".#...#.."
          "..#.#..."
          "...#...."
          "...#...."
          "...#...."
          "...#...."
          "........"),
    Drawn(U'\u03A7',  // Χ GREEK CAPITAL LETTER CHI
          ".#...#.."
          ".#...#.."
          "..#.#..."
          "...#...."
          "..#.#..."
          ".#...#.."
          ".#...#.."
          "........"),
    Drawn(U'\u03A8',  // Ψ GREEK CAPITAL LETTER PSI
          ".#.#.#.."
          ".#.#.#.."
          ".#.#.#.."
          "..###..."
          "...#...."
          "...#...."
          "...#...."
          "........"),
    Drawn(U'\u03AA',  // Ϊ GREEK CAPITAL LETTER IOTA WITH DIALYTIKA
          "..#.#..."
          "........"
          "..###..."
          "...#...."
          "...#...."
          "...#...."
          "..###..."
          "........"),
    Drawn(U'\u03AB',  // Ϋ GREEK CAPITAL LETTER UPSILON WITH DIALYTIKA
          "..#.#..."
          "........"
          ".#...#.."
          "..#.#..."
          "...#...."
          "...#...."
          "...#...."
          "........"),
    Drawn(U'\u03AC',  // ά GREEK SMALL LETTER ALPHA WITH TONOS
          "....#..."
          "...#...."
          "........"
          "..##.#.."
          ".#..#..."
          ".#..#..."
          "..##.#.."
          "........"),
    Drawn(U'\u03AD',  // έ GREEK SMALL LETTER EPSILON WITH TONOS
          "....#..."
          "...#...."
          "........"
          "..###..."
          ".###...."
          ".#......"
          "..###..."
          "........"),
    Drawn(U'\u03AE',  // ή GREEK SMALL LETTER ETA WITH TONOS
          "....#..."
          "...#...."
          "........"
          ".####..."
          ".#...#.."
          ".#...#.."
          ".#...#.."
          ".....#.."),
    Drawn(U'\u03AF',  // ί GREEK SMALL LETTER IOTA WITH TONOS
          "....#..."
          "...#...."
          "........"
          "...#...."
          "...#...."
          "...#...."
          "....##.."
          "........"),
    Drawn(U'\u03B0',  // ΰ GREEK SMALL LETTER UPSILON WITH DIALYTIKA AND TONOS
          "....#..."
          ".#.#.#.."
          "........"
          ".#...#.."
          ".#...#.."
          ".#...#.."
          "..###..."
          "........"),
    Drawn(U'\u03B2',  // β GREEK SMALL LETTER BETA
          "..##...."
          ".#..#..."
          ".#..#..."
          ".####..."
          ".#...#.."
          ".#...#.."
          ".####..."
          ".#......"),
    Drawn(U'\u03B3',  // γ GREEK SMALL LETTER GAMMA
          "........"
          "........"
          ".#...#.."
          ".#...#.."
          "..#.#..."
          "..#.#..."
          "...#...."
          "...#...."),
    Drawn(U'\u03B6',  // ζ GREEK SMALL LETTER ZETA
          "..####.."
          "...#...."
          "..#....."
          ".#......"
          ".#......"
          "..###..."
          ".....#.."
          "....#..."),
    Drawn(U'\u03B7',  // η GREEK SMALL LETTER ETA
          "........"
          "........"
          ".####..."
          ".#...#.."
          ".#...#.."
          ".#...#.."
          ".#...#.."
          ".....#.."),
    Drawn(U'\u03B8',  // θ GREEK SMALL LETTER THETA
          "..##...."
          ".#..#..."
          ".#..#..."
          ".####..."
          ".#..#..."
          ".#..#..."
          "..##...."
          "........"),
    Drawn(U'\u03B9',  // ι GREEK SMALL LETTER IOTA
          "........"
          "........"
          "...#...."
          "...#...."
          "...#...."
          "...#...."
          "....##.."
          "........"),
    Drawn(U'\u03BA',  // κ GREEK SMALL LETTER KAPPA
          "........"
          "........"
          ".#...#.."
          ".#..#..."
          ".###...."
          ".#..#..."
          ".#...#.."
          "........"),
    Drawn(U'\u03BB',  // λ GREEK SMALL LETTER LAMDA
          ".##....."
          "...#...."
          "...#...."
          "..#.#..."
          "..#.#..."
          ".#...#.."
          ".#...#.."
          "........"),
    Drawn(U'\u03BC',  // μ GREEK SMALL LETTER MU
          "........"
          "........"
          ".#...#.."
          ".#...#.."
          ".#...#.."
          ".#..##.."
          ".###.#.."
          ".#......"),
    Drawn(U'\u03BD',  // ν GREEK SMALL LETTER NU
          "........"
          "........"
          ".#...#.."
          ".#...#.."
          ".#...#.."
          "..#.#..."
          "...#...."
          "........"),
    Drawn(U'\u03BE',  // ξ GREEK SMALL LETTER XI
          "..####.."
          ".#......"
          "..###..."
          ".#......"
          ".#......"
          "..###..."
          ".....#.."
          "....#..."),
    Drawn(U'\u03BF',  // ο GREEK SMALL LETTER OMICRON
          "........"
          "........"
          "..###..."
          ".#...#.."
          ".#...#.."
          ".#...#.."
          "..###..."
          "........"),
    Drawn(U'\u03C1',  // ρ GREEK SMALL LETTER RHO
          "........"
          "........"
          "..###..."
          ".#...#.."
          ".#...#.."
          ".#...#.."
          ".####..."
          ".#......"),
    Drawn(U'\u03C2',  // ς GREEK SMALL LETTER FINAL SIGMA
          "........"
          "........"
          "..####.."
          ".#......"
          ".#......"
          "..###..."
          ".....#.."
          "....#..."),
    Drawn(U'\u03C5',  // υ GREEK SMALL LETTER UPSILON
          "........"
          "........"
          ".#...#.."
          ".#...#.."
          ".#...#.."
          ".#...#.."
          "..###..."
          "........"),
    Drawn(U'\u03C7',  // χ GREEK SMALL LETTER CHI
          "........"
          "........"
          ".#...#.."
          "..#.#..."
          "...#...."
          "...#...."
          "..#.#..."
          ".#...#.."),
    Drawn(U'\u03C8',  // ψ GREEK SMALL LETTER PSI
          "...#...."
          "...#...."
          ".#.#.#.."
          ".#.#.#.."
          ".#.#.#.."
          ".#.#.#.."
          "..###..."
          "...#...."),
    Drawn(U'\u03C9',  // ω GREEK SMALL LETTER OMEGA
          "........"
          "........"
          "#.....#."
          "#.....#."
          "#..#..#."
          "#..#..#."
          ".##.##.."
          "........"),
    Drawn(U'\u03CA',  // ϊ GREEK SMALL LETTER IOTA WITH DIALYTIKA
          "..#.#..."
          "........"
          "...#...."
          "...#...."
          "...#...."
          "...#...."
          "....##.."
          "........"),
    Drawn(U'\u03CB',  // ϋ GREEK SMALL LETTER UPSILON WITH DIALYTIKA
          "..#.#..."
          "........"
          ".#...#.."
          ".#...#.."
          ".#...#.."
          ".#...#.."
          "..###..."
          "........"),
    Drawn(U'\u03CC',  // ό GREEK SMALL LETTER OMICRON WITH TONOS
          "....#..."
          "...#...."
          "........"
          "..###..."
          ".#...#.."
          ".#...#.."
          "..###..."
          "........"),
    Drawn(U'\u03CD',  // ύ GREEK SMALL LETTER UPSILON WITH TONOS
          "....#..."
          "...#...."
          "........"
          ".#...#.."
          ".#...#.."
          ".#...#.."
          "..###..."
          "........"),
    Drawn(U'\u03CE',  // ώ GREEK SMALL LETTER OMEGA WITH TONOS
          "....#..."
          "...#...."
          "........"
          "#.....#."
          "#..#..#."
          "#..#..#."
          ".##.##.."
          "........"),
};
// clang-format on

static_assert(SortedByCharacter(kGlyphs));

}  // namespace

std::span<const CharacterGlyph> GreekGlyphs() {
  return kGlyphs;
}

}  // namespace machine
