// The graphics library's small stroked font: our own design, one glyph for each printable
// character 32..126. Each glyph is a list of points in pixels at the font's own size; a move
// starts a stroke and each following line point draws a one-pixel line from the previous one.
// Capitals and digits stand 7 pixels high on y 0..6 (the baseline is row 6); lowercase has its
// x-height on rows 2..6, ascenders up to row 0 and descenders down to row 8. Most letters and
// every digit are 5 pixels wide in an advance of 6, so one free column separates neighbours;
// M, W, m and w are 7 wide, the narrow letters and marks take 2 to 5, ':' takes 5 and '.' 4.
#include "platform/graphics/fonts.h"

namespace machine {
namespace {

// Marks where a stroke starts: with the flag false, nothing is drawn to this point from the one
// before. The explicit casts are there because a braced initialiser refuses to narrow a
// non-constant int; coordinates must stay within -128..127, and the glyphs here use 0..8.
constexpr StrokePoint M(int x, int y) {
  return {static_cast<int8_t>(x), static_cast<int8_t>(y), false};
}
// The flag true asks for a line from the point before, so this can never come first in a glyph;
// each array below opens with a move.
constexpr StrokePoint L(int x, int y) {
  return {static_cast<int8_t>(x), static_cast<int8_t>(y), true};
}
// A single-pixel dot.
#define DOT(x, y) M(x, y), L(x, y)

// clang-format off

// Punctuation and symbols.
constexpr StrokePoint kExclaim[] = {M(0,0), L(0,4), DOT(0,6)};
constexpr StrokePoint kDQuote[] = {M(0,0), L(0,1), M(2,0), L(2,1)};
constexpr StrokePoint kHash[] = {M(1,1), L(1,5), M(3,1), L(3,5), M(0,2), L(4,2), M(0,4), L(4,4)};
// The S shape stays on rows 1..5 so that the bar in column 2, rows 0..6, sticks out by one pixel
// at both ends.
constexpr StrokePoint kDollar[] = {M(4,1), L(1,1), L(0,2), L(1,3), L(3,3), L(4,4), L(3,5), L(0,5),
                                   M(2,0), L(2,6)};
// Each closed loop spans only 2 by 2 pixels, so it has no hole and shows as a solid block at
// either end of the slash.
constexpr StrokePoint kPercent[] = {M(0,0), L(1,0), L(1,1), L(0,1), L(0,0), M(4,1), L(0,5), M(3,5),
                                    L(4,5), L(4,6), L(3,6), L(3,5)};
// One unbroken stroke: from the bottom right up the long diagonal, round the small upper loop,
// back across to the lower left and up to (4,4). Moving a point bends the lines on both sides of
// it.
constexpr StrokePoint kAmpersand[] = {M(4,6), L(0,2), L(0,1), L(1,0), L(2,0), L(3,1), L(0,4),
                                      L(0,5), L(1,6), L(2,6), L(4,4)};
constexpr StrokePoint kQuote[] = {M(0,0), L(0,1)};
constexpr StrokePoint kLParen[] = {M(2,0), L(0,2), L(0,4), L(2,6)};
constexpr StrokePoint kRParen[] = {M(0,0), L(2,2), L(2,4), L(0,6)};
// The left and right chevrons come to points at (1,3) and (3,3); the last stroke joins them
// through the upright in column 2.
constexpr StrokePoint kStar[] = {M(2,1), L(2,5), M(0,2), L(1,3), L(0,4), M(4,2), L(3,3), L(4,4),
                                 M(1,3), L(3,3)};
constexpr StrokePoint kPlus[] = {M(2,1), L(2,5), M(0,3), L(4,3)};
constexpr StrokePoint kComma[] = {M(1,6), L(1,7), L(0,8)};
// Columns 0..3 in an advance of 5, on row 3, the same row as the bar of the plus sign.
constexpr StrokePoint kMinus[] = {M(0,3), L(3,3)};
// A dot is a move and a line to the same place. The line includes both its ends, so it sets one
// pixel, where a move alone would draw nothing.
constexpr StrokePoint kPeriod[] = {DOT(1,6)};
constexpr StrokePoint kSlash[] = {M(4,0), L(0,6)};
constexpr StrokePoint kColon[] = {DOT(1,2), DOT(1,5)};
// The upper dot and the start of the tail sit where the colon has its dots, (1,2) and (1,5), so
// the two marks line up in text.
constexpr StrokePoint kSemicolon[] = {DOT(1,2), M(1,5), L(1,6), L(0,7)};
constexpr StrokePoint kLess[] = {M(3,0), L(0,3), L(3,6)};
constexpr StrokePoint kEqual[] = {M(0,2), L(4,2), M(0,4), L(4,4)};
constexpr StrokePoint kGreater[] = {M(0,0), L(3,3), L(0,6)};
// The hook stops on row 4 and the dot is on row 6; the empty row 5 keeps them apart.
constexpr StrokePoint kQuestion[] = {M(0,1), L(1,0), L(3,0), L(4,1), L(4,2), L(2,4), DOT(2,6)};
constexpr StrokePoint kAt[] = {M(4,6), L(1,6), L(0,5), L(0,1), L(1,0), L(3,0), L(4,1), L(4,4),
                               L(2,4), L(2,2), L(4,2)};
constexpr StrokePoint kLBracket[] = {M(2,0), L(0,0), L(0,6), L(2,6)};
constexpr StrokePoint kBackslash[] = {M(0,0), L(4,6)};
constexpr StrokePoint kRBracket[] = {M(0,0), L(2,0), L(2,6), L(0,6)};
constexpr StrokePoint kCaret[] = {M(0,2), L(2,0), L(4,2)};
// On row 7, below the baseline, so it clears the letters that stand on row 6. It fills columns
// 0..4 of an advance of 6, so neighbouring underscores show a one-pixel gap.
constexpr StrokePoint kUnderscore[] = {M(0,7), L(4,7)};
constexpr StrokePoint kBacktick[] = {M(0,0), L(1,1)};
constexpr StrokePoint kLBrace[] = {M(2,0), L(1,1), L(1,2), L(0,3), L(1,4), L(1,5), L(2,6)};
constexpr StrokePoint kBar[] = {M(0,0), L(0,7)};
constexpr StrokePoint kRBrace[] = {M(0,0), L(1,1), L(1,2), L(2,3), L(1,4), L(1,5), L(0,6)};
constexpr StrokePoint kTilde[] = {M(0,3), L(1,2), L(3,4), L(4,3)};

// Digits.
constexpr StrokePoint kDigit0[] = {M(1,0), L(3,0), L(4,1), L(4,5), L(3,6), L(1,6), L(0,5), L(0,1),
                                   L(1,0)};
// Draws only in columns 1..3 but keeps the advance of 6 that the other digits have, so columns of
// numbers stay aligned.
constexpr StrokePoint kDigit1[] = {M(1,1), L(2,0), L(2,6), M(1,6), L(3,6)};
constexpr StrokePoint kDigit2[] = {M(0,1), L(1,0), L(3,0), L(4,1), L(4,2), L(0,6), L(4,6)};
constexpr StrokePoint kDigit3[] = {M(0,1), L(1,0), L(3,0), L(4,1), L(4,2), L(3,3), L(4,4), L(4,5),
                                   L(3,6), L(1,6), L(0,5), M(2,3), L(3,3)};
// A single stroke: up the stem in column 3, down the slope to (0,4), then right across the stem to
// column 4.
constexpr StrokePoint kDigit4[] = {M(3,6), L(3,0), L(0,4), L(4,4)};
constexpr StrokePoint kDigit5[] = {M(4,0), L(0,0), L(0,2), L(3,2), L(4,3), L(4,5), L(3,6), L(1,6),
                                   L(0,5)};
constexpr StrokePoint kDigit6[] = {M(4,1), L(3,0), L(1,0), L(0,1), L(0,5), L(1,6), L(3,6), L(4,5),
                                   L(4,4), L(3,3), L(0,3)};
constexpr StrokePoint kDigit7[] = {M(0,0), L(4,0), L(4,1), L(2,3), L(2,6)};
// The first stroke closes the upper loop; the second leaves from (3,3) and comes back to (1,3), so
// both loops share the bar on row 3.
constexpr StrokePoint kDigit8[] = {M(1,0), L(3,0), L(4,1), L(4,2), L(3,3), L(1,3), L(0,2), L(0,1),
                                   L(1,0), M(3,3), L(4,4), L(4,5), L(3,6), L(1,6), L(0,5), L(0,4),
                                   L(1,3)};
// The 6 turned by half a circle: each point (x, y) there is (4-x, 6-y) here, listed in reverse. A
// change to one shape needs the same change in the other to keep them matched.
constexpr StrokePoint kDigit9[] = {M(4,3), L(1,3), L(0,2), L(0,1), L(1,0), L(3,0), L(4,1), L(4,5),
                                   L(3,6), L(1,6), L(0,5)};

// Capitals.
constexpr StrokePoint kCapA[] = {M(0,6), L(0,2), L(2,0), L(4,2), L(4,6), M(0,4), L(4,4)};
constexpr StrokePoint kCapB[] = {M(0,6), L(0,0), L(3,0), L(4,1), L(4,2), L(3,3), L(0,3), M(3,3),
                                 L(4,4), L(4,5), L(3,6), L(0,6)};
constexpr StrokePoint kCapC[] = {M(4,1), L(3,0), L(1,0), L(0,1), L(0,5), L(1,6), L(3,6), L(4,5)};
constexpr StrokePoint kCapD[] = {M(0,0), L(3,0), L(4,1), L(4,5), L(3,6), L(0,6), L(0,0)};
constexpr StrokePoint kCapE[] = {M(4,0), L(0,0), L(0,6), L(4,6), M(0,3), L(3,3)};
constexpr StrokePoint kCapF[] = {M(4,0), L(0,0), L(0,6), M(0,3), L(3,3)};
// The first eight points are those of C; the stroke then goes back up to (4,3) and in to (2,3) for
// the bar.
constexpr StrokePoint kCapG[] = {M(4,1), L(3,0), L(1,0), L(0,1), L(0,5), L(1,6), L(3,6), L(4,5),
                                 L(4,3), L(2,3)};
constexpr StrokePoint kCapH[] = {M(0,0), L(0,6), M(4,0), L(4,6), M(0,3), L(4,3)};
constexpr StrokePoint kCapI[] = {M(0,0), L(2,0), M(1,0), L(1,6), M(0,6), L(2,6)};
constexpr StrokePoint kCapJ[] = {M(4,0), L(4,5), L(3,6), L(1,6), L(0,5), L(0,4)};
constexpr StrokePoint kCapK[] = {M(0,0), L(0,6), M(4,0), L(1,3), L(4,6)};
constexpr StrokePoint kCapL[] = {M(0,0), L(0,6), L(4,6)};
// Seven columns let both inner diagonals fall one row per column, (0,0) to (3,3) to (6,0). W is
// the same shape upside down, and both need the advance of 8.
constexpr StrokePoint kCapM[] = {M(0,6), L(0,0), L(3,3), L(6,0), L(6,6)};
// The diagonal runs from (0,1) to (4,5), not corner to corner, so it moves exactly one row per
// column and has no uneven steps.
constexpr StrokePoint kCapN[] = {M(0,6), L(0,0), M(0,1), L(4,5), M(4,0), L(4,6)};
// The same points as the digit 0, so the two look alike on the screen.
constexpr StrokePoint kCapO[] = {M(1,0), L(3,0), L(4,1), L(4,5), L(3,6), L(1,6), L(0,5), L(0,1),
                                 L(1,0)};
constexpr StrokePoint kCapP[] = {M(0,6), L(0,0), L(3,0), L(4,1), L(4,2), L(3,3), L(0,3)};
// The lower right corner is cut from (4,4) to (2,6), and the tail from (2,4) to (4,6) crosses that
// cut at (3,5).
constexpr StrokePoint kCapQ[] = {M(1,0), L(3,0), L(4,1), L(4,4), L(2,6), L(1,6), L(0,5), L(0,1),
                                 L(1,0), M(2,4), L(4,6)};
constexpr StrokePoint kCapR[] = {M(0,6), L(0,0), L(3,0), L(4,1), L(4,2), L(3,3), L(0,3), M(1,3),
                                 L(4,6)};
constexpr StrokePoint kCapS[] = {M(4,1), L(3,0), L(1,0), L(0,1), L(0,2), L(1,3), L(3,3), L(4,4),
                                 L(4,5), L(3,6), L(1,6), L(0,5)};
constexpr StrokePoint kCapT[] = {M(0,0), L(4,0), M(2,0), L(2,6)};
constexpr StrokePoint kCapU[] = {M(0,0), L(0,5), L(1,6), L(3,6), L(4,5), L(4,0)};
constexpr StrokePoint kCapV[] = {M(0,0), L(0,4), L(2,6), L(4,4), L(4,0)};
constexpr StrokePoint kCapW[] = {M(0,0), L(0,6), L(3,3), L(6,6), L(6,0)};
// Five columns cannot cross seven rows at an even slope, so each arm has a one-pixel upright at
// both ends and an even diagonal over rows 1..5.
constexpr StrokePoint kCapX[] = {M(0,0), L(0,1), L(4,5), L(4,6), M(4,0), L(4,1), L(0,5), L(0,6)};
constexpr StrokePoint kCapY[] = {M(0,0), L(0,1), L(2,3), L(4,1), L(4,0), M(2,3), L(2,6)};
constexpr StrokePoint kCapZ[] = {M(0,0), L(4,0), L(4,1), L(0,5), L(0,6), L(4,6)};

// Lowercase.
constexpr StrokePoint kSmallA[] = {M(1,2), L(3,2), L(4,3), L(4,6), L(1,6), L(0,5), L(1,4), L(4,4)};
constexpr StrokePoint kSmallB[] = {M(0,0), L(0,6), L(3,6), L(4,5), L(4,3), L(3,2), L(2,2), L(1,3)};
constexpr StrokePoint kSmallC[] = {M(4,3), L(3,2), L(1,2), L(0,3), L(0,5), L(1,6), L(3,6), L(4,5)};
// The mirror image of b, x becoming 4-x; p and q are paired in the same way.
constexpr StrokePoint kSmallD[] = {M(4,0), L(4,6), L(1,6), L(0,5), L(0,3), L(1,2), L(2,2), L(3,3)};
constexpr StrokePoint kSmallE[] = {M(0,4), L(4,4), L(4,3), L(3,2), L(1,2), L(0,3), L(0,5), L(1,6),
                                   L(3,6)};
constexpr StrokePoint kSmallF[] = {M(1,6), L(1,1), L(2,0), L(3,0), M(0,2), L(3,2)};
// The first stroke is the right stem with its hook down to row 8; the second draws the bowl and
// closes it against that stem on row 6.
constexpr StrokePoint kSmallG[] = {M(4,2), L(4,7), L(3,8), L(1,8), M(4,3), L(3,2), L(1,2), L(0,3),
                                   L(0,5), L(1,6), L(4,6)};
constexpr StrokePoint kSmallH[] = {M(0,0), L(0,6), M(1,3), L(2,2), L(3,2), L(4,3), L(4,6)};
constexpr StrokePoint kSmallI[] = {DOT(0,0), M(0,2), L(0,6)};
constexpr StrokePoint kSmallJ[] = {DOT(2,0), M(2,2), L(2,7), L(1,8), L(0,8)};
constexpr StrokePoint kSmallK[] = {M(0,0), L(0,6), M(3,2), L(1,4), L(3,6)};
constexpr StrokePoint kSmallL[] = {M(0,0), L(0,5), L(1,6)};
// The second stroke starts at (3,3), on the middle stem, so both arches share that stem.
constexpr StrokePoint kSmallM[] = {M(0,6), L(0,2), L(2,2), L(3,3), L(3,6), M(3,3), L(4,2), L(5,2),
                                   L(6,3), L(6,6)};
constexpr StrokePoint kSmallN[] = {M(0,2), L(0,6), M(1,3), L(2,2), L(3,2), L(4,3), L(4,6)};
constexpr StrokePoint kSmallO[] = {M(1,2), L(3,2), L(4,3), L(4,5), L(3,6), L(1,6), L(0,5), L(0,3),
                                   L(1,2)};
constexpr StrokePoint kSmallP[] = {M(0,2), L(0,8), M(1,3), L(2,2), L(3,2), L(4,3), L(4,5), L(3,6),
                                   L(0,6)};
constexpr StrokePoint kSmallQ[] = {M(4,2), L(4,8), M(3,3), L(2,2), L(1,2), L(0,3), L(0,5), L(1,6),
                                   L(4,6)};
// The n without its right stem: the arch ends at (4,3).
constexpr StrokePoint kSmallR[] = {M(0,2), L(0,6), M(1,3), L(2,2), L(3,2), L(4,3)};
constexpr StrokePoint kSmallS[] = {M(4,2), L(1,2), L(0,3), L(1,4), L(3,4), L(4,5), L(3,6), L(0,6)};
constexpr StrokePoint kSmallT[] = {M(1,0), L(1,5), L(2,6), L(3,6), M(0,2), L(3,2)};
constexpr StrokePoint kSmallU[] = {M(0,2), L(0,5), L(1,6), L(2,6), L(3,5), M(4,2), L(4,6)};
constexpr StrokePoint kSmallV[] = {M(0,2), L(0,4), L(2,6), L(4,4), L(4,2)};
// Two cups in one stroke, meeting at (3,5); the second stroke raises the middle from there to row
// 3.
constexpr StrokePoint kSmallW[] = {M(0,2), L(0,5), L(1,6), L(2,6), L(3,5), L(4,6), L(5,6), L(6,5),
                                   L(6,2), M(3,5), L(3,3)};
constexpr StrokePoint kSmallX[] = {M(0,2), L(4,6), M(4,2), L(0,6)};
constexpr StrokePoint kSmallY[] = {M(0,2), L(0,5), L(1,6), L(4,6), M(4,2), L(4,7), L(3,8), L(1,8)};
constexpr StrokePoint kSmallZ[] = {M(0,2), L(4,2), L(0,6), L(4,6)};

// The glyphs of codes 32..126 in order.
constexpr StrokeGlyph kGlyphs[] = {
    {4, {}},         {2, kExclaim},   {4, kDQuote},     {6, kHash},
    {6, kDollar},    {6, kPercent},   {6, kAmpersand},  {2, kQuote},
    {4, kLParen},    {4, kRParen},    {6, kStar},       {6, kPlus},
    {3, kComma},     {5, kMinus},     {4, kPeriod},     {6, kSlash},
    {6, kDigit0},    {6, kDigit1},    {6, kDigit2},     {6, kDigit3},
    {6, kDigit4},    {6, kDigit5},    {6, kDigit6},     {6, kDigit7},
    {6, kDigit8},    {6, kDigit9},    {5, kColon},      {5, kSemicolon},
    {5, kLess},      {6, kEqual},     {5, kGreater},    {6, kQuestion},
    {6, kAt},        {6, kCapA},      {6, kCapB},       {6, kCapC},
    {6, kCapD},      {6, kCapE},      {6, kCapF},       {6, kCapG},
    {6, kCapH},      {4, kCapI},      {6, kCapJ},       {6, kCapK},
    {6, kCapL},      {8, kCapM},      {6, kCapN},       {6, kCapO},
    {6, kCapP},      {6, kCapQ},      {6, kCapR},       {6, kCapS},
    {6, kCapT},      {6, kCapU},      {6, kCapV},       {8, kCapW},
    {6, kCapX},      {6, kCapY},      {6, kCapZ},       {4, kLBracket},
    {6, kBackslash}, {4, kRBracket},  {6, kCaret},      {6, kUnderscore},
    {3, kBacktick},  {6, kSmallA},    {6, kSmallB},     {6, kSmallC},
    {6, kSmallD},    {6, kSmallE},    {5, kSmallF},     {6, kSmallG},
    {6, kSmallH},    {2, kSmallI},    {4, kSmallJ},     {5, kSmallK},
    {3, kSmallL},    {8, kSmallM},    {6, kSmallN},     {6, kSmallO},
    {6, kSmallP},    {6, kSmallQ},    {6, kSmallR},     {6, kSmallS},
    {5, kSmallT},    {6, kSmallU},    {6, kSmallV},     {8, kSmallW},
    {6, kSmallX},    {6, kSmallY},    {6, kSmallZ},     {4, kLBrace},
    {2, kBar},       {4, kRBrace},    {6, kTilde},
};

// clang-format on

#undef DOT

// The array takes its size from its entries, and codes 32..126 make 126 - 32 + 1 = 95. A missing
// or extra entry would shift the glyphs after it to the wrong codes, so it stops the build here.
// Two entries swapped would still pass: keep them in code order.
static_assert(std::size(kGlyphs) == 95);

}  // namespace

// Looks a glyph up by position, since the table holds no codes of its own.
StrokeGlyph SmallFontGlyph(uint8_t code) {
  // Code 31 would index -1 and code 127 would index 95, one past the end. Such codes get advance 0
  // and no points, unlike the space, which draws nothing but has an advance of 4.
  if (code < 32 || code > 126) return {0, {}};
  // For example 'A', code 65, gives index 33, the entry right after '@'.
  return kGlyphs[code - 32];
}

}  // namespace machine
