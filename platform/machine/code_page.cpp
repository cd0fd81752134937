// The code pages' glyph tables. The high halves are the code pages as IBM and Microsoft
// published them (the tests hold them against glibc's converters of the same names); the low
// half is ASCII with the PC's pictures for the control codes, the same in all of them. Their
// UTF-8 forms are worked out by the compiler, so that a terminal program pays nothing for them
// at start.
#include "platform/machine/code_page.h"

#include <algorithm>
#include <charconv>

namespace machine {
namespace {

// The index is the character code itself, 0 to 31. Code 0 is a plain space, so a cell holding it
// shows as blank. The rest are pictures instead of control characters: code 10 gives U+25D9 and
// code 27 gives U+2190, so a line feed or an escape in the text reaches a terminal as a visible
// glyph and is not acted on.
constexpr std::array<char16_t, 32> kLowGlyphs = {
    u' ',      u'\u263A', u'\u263B', u'\u2665', u'\u2666', u'\u2663', u'\u2660', u'\u2022',
    u'\u25D8', u'\u25CB', u'\u25D9', u'\u2642', u'\u2640', u'\u266A', u'\u266B', u'\u263C',
    u'\u25BA', u'\u25C4', u'\u2195', u'\u203C', u'\u00B6', u'\u00A7', u'\u25AC', u'\u21A8',
    u'\u2191', u'\u2193', u'\u2192', u'\u2190', u'\u221F', u'\u2194', u'\u25B2', u'\u25BC'};

// Kept apart from both tables because 127 falls between them: the low table ends at 31, codes 32
// to 126 stand for themselves, and the high halves begin at 128.
constexpr char16_t kHouse = u'\u2302';  // what 127 shows

// 0x80..0xFF; 0 where the code page defines no character.
using HighHalf = std::array<char16_t, 128>;

// 437, 0x80..0xFF.
constexpr HighHalf kHigh437 = {
    u'\u00C7', u'\u00FC', u'\u00E9', u'\u00E2', u'\u00E4', u'\u00E0', u'\u00E5', u'\u00E7',
    u'\u00EA', u'\u00EB', u'\u00E8', u'\u00EF', u'\u00EE', u'\u00EC', u'\u00C4', u'\u00C5',
    u'\u00C9', u'\u00E6', u'\u00C6', u'\u00F4', u'\u00F6', u'\u00F2', u'\u00FB', u'\u00F9',
    u'\u00FF', u'\u00D6', u'\u00DC', u'\u00A2', u'\u00A3', u'\u00A5', u'\u20A7', u'\u0192',
    u'\u00E1', u'\u00ED', u'\u00F3', u'\u00FA', u'\u00F1', u'\u00D1', u'\u00AA', u'\u00BA',
    u'\u00BF', u'\u2310', u'\u00AC', u'\u00BD', u'\u00BC', u'\u00A1', u'\u00AB', u'\u00BB',
    u'\u2591', u'\u2592', u'\u2593', u'\u2502', u'\u2524', u'\u2561', u'\u2562', u'\u2556',
    u'\u2555', u'\u2563', u'\u2551', u'\u2557', u'\u255D', u'\u255C', u'\u255B', u'\u2510',
    u'\u2514', u'\u2534', u'\u252C', u'\u251C', u'\u2500', u'\u253C', u'\u255E', u'\u255F',
    u'\u255A', u'\u2554', u'\u2569', u'\u2566', u'\u2560', u'\u2550', u'\u256C', u'\u2567',
    u'\u2568', u'\u2564', u'\u2565', u'\u2559', u'\u2558', u'\u2552', u'\u2553', u'\u256B',
    u'\u256A', u'\u2518', u'\u250C', u'\u2588', u'\u2584', u'\u258C', u'\u2590', u'\u2580',
    u'\u03B1', u'\u00DF', u'\u0393', u'\u03C0', u'\u03A3', u'\u03C3', u'\u00B5', u'\u03C4',
    u'\u03A6', u'\u0398', u'\u03A9', u'\u03B4', u'\u221E', u'\u03C6', u'\u03B5', u'\u2229',
    u'\u2261', u'\u00B1', u'\u2265', u'\u2264', u'\u2320', u'\u2321', u'\u00F7', u'\u2248',
    u'\u00B0', u'\u2219', u'\u00B7', u'\u221A', u'\u207F', u'\u00B2', u'\u25A0', u'\u00A0',
};

// 850, 0x80..0xFF.
constexpr HighHalf kHigh850 = {
    u'\u00C7', u'\u00FC', u'\u00E9', u'\u00E2', u'\u00E4', u'\u00E0', u'\u00E5', u'\u00E7',
    u'\u00EA', u'\u00EB', u'\u00E8', u'\u00EF', u'\u00EE', u'\u00EC', u'\u00C4', u'\u00C5',
    u'\u00C9', u'\u00E6', u'\u00C6', u'\u00F4', u'\u00F6', u'\u00F2', u'\u00FB', u'\u00F9',
    u'\u00FF', u'\u00D6', u'\u00DC', u'\u00F8', u'\u00A3', u'\u00D8', u'\u00D7', u'\u0192',
    u'\u00E1', u'\u00ED', u'\u00F3', u'\u00FA', u'\u00F1', u'\u00D1', u'\u00AA', u'\u00BA',
    u'\u00BF', u'\u00AE', u'\u00AC', u'\u00BD', u'\u00BC', u'\u00A1', u'\u00AB', u'\u00BB',
    u'\u2591', u'\u2592', u'\u2593', u'\u2502', u'\u2524', u'\u00C1', u'\u00C2', u'\u00C0',
    u'\u00A9', u'\u2563', u'\u2551', u'\u2557', u'\u255D', u'\u00A2', u'\u00A5', u'\u2510',
    u'\u2514', u'\u2534', u'\u252C', u'\u251C', u'\u2500', u'\u253C', u'\u00E3', u'\u00C3',
    u'\u255A', u'\u2554', u'\u2569', u'\u2566', u'\u2560', u'\u2550', u'\u256C', u'\u00A4',
    u'\u00F0', u'\u00D0', u'\u00CA', u'\u00CB', u'\u00C8', u'\u0131', u'\u00CD', u'\u00CE',
    u'\u00CF', u'\u2518', u'\u250C', u'\u2588', u'\u2584', u'\u00A6', u'\u00CC', u'\u2580',
    u'\u00D3', u'\u00DF', u'\u00D4', u'\u00D2', u'\u00F5', u'\u00D5', u'\u00B5', u'\u00FE',
    u'\u00DE', u'\u00DA', u'\u00DB', u'\u00D9', u'\u00FD', u'\u00DD', u'\u00AF', u'\u00B4',
    u'\u00AD', u'\u00B1', u'\u2017', u'\u00BE', u'\u00B6', u'\u00A7', u'\u00F7', u'\u00B8',
    u'\u00B0', u'\u00A8', u'\u00B7', u'\u00B9', u'\u00B3', u'\u00B2', u'\u25A0', u'\u00A0',
};

// 852, 0x80..0xFF.
constexpr HighHalf kHigh852 = {
    u'\u00C7', u'\u00FC', u'\u00E9', u'\u00E2', u'\u00E4', u'\u016F', u'\u0107', u'\u00E7',
    u'\u0142', u'\u00EB', u'\u0150', u'\u0151', u'\u00EE', u'\u0179', u'\u00C4', u'\u0106',
    u'\u00C9', u'\u0139', u'\u013A', u'\u00F4', u'\u00F6', u'\u013D', u'\u013E', u'\u015A',
    u'\u015B', u'\u00D6', u'\u00DC', u'\u0164', u'\u0165', u'\u0141', u'\u00D7', u'\u010D',
    u'\u00E1', u'\u00ED', u'\u00F3', u'\u00FA', u'\u0104', u'\u0105', u'\u017D', u'\u017E',
    u'\u0118', u'\u0119', u'\u00AC', u'\u017A', u'\u010C', u'\u015F', u'\u00AB', u'\u00BB',
    u'\u2591', u'\u2592', u'\u2593', u'\u2502', u'\u2524', u'\u00C1', u'\u00C2', u'\u011A',
    u'\u015E', u'\u2563', u'\u2551', u'\u2557', u'\u255D', u'\u017B', u'\u017C', u'\u2510',
    u'\u2514', u'\u2534', u'\u252C', u'\u251C', u'\u2500', u'\u253C', u'\u0102', u'\u0103',
    u'\u255A', u'\u2554', u'\u2569', u'\u2566', u'\u2560', u'\u2550', u'\u256C', u'\u00A4',
    u'\u0111', u'\u0110', u'\u010E', u'\u00CB', u'\u010F', u'\u0147', u'\u00CD', u'\u00CE',
    u'\u011B', u'\u2518', u'\u250C', u'\u2588', u'\u2584', u'\u0162', u'\u016E', u'\u2580',
    u'\u00D3', u'\u00DF', u'\u00D4', u'\u0143', u'\u0144', u'\u0148', u'\u0160', u'\u0161',
    u'\u0154', u'\u00DA', u'\u0155', u'\u0170', u'\u00FD', u'\u00DD', u'\u0163', u'\u00B4',
    u'\u00AD', u'\u02DD', u'\u02DB', u'\u02C7', u'\u02D8', u'\u00A7', u'\u00F7', u'\u00B8',
    u'\u00B0', u'\u00A8', u'\u02D9', u'\u0171', u'\u0158', u'\u0159', u'\u25A0', u'\u00A0',
};

// 855, 0x80..0xFF.
constexpr HighHalf kHigh855 = {
    u'\u0452', u'\u0402', u'\u0453', u'\u0403', u'\u0451', u'\u0401', u'\u0454', u'\u0404',
    u'\u0455', u'\u0405', u'\u0456', u'\u0406', u'\u0457', u'\u0407', u'\u0458', u'\u0408',
    u'\u0459', u'\u0409', u'\u045A', u'\u040A', u'\u045B', u'\u040B', u'\u045C', u'\u040C',
    u'\u045E', u'\u040E', u'\u045F', u'\u040F', u'\u044E', u'\u042E', u'\u044A', u'\u042A',
    u'\u0430', u'\u0410', u'\u0431', u'\u0411', u'\u0446', u'\u0426', u'\u0434', u'\u0414',
    u'\u0435', u'\u0415', u'\u0444', u'\u0424', u'\u0433', u'\u0413', u'\u00AB', u'\u00BB',
    u'\u2591', u'\u2592', u'\u2593', u'\u2502', u'\u2524', u'\u0445', u'\u0425', u'\u0438',
    u'\u0418', u'\u2563', u'\u2551', u'\u2557', u'\u255D', u'\u0439', u'\u0419', u'\u2510',
    u'\u2514', u'\u2534', u'\u252C', u'\u251C', u'\u2500', u'\u253C', u'\u043A', u'\u041A',
    u'\u255A', u'\u2554', u'\u2569', u'\u2566', u'\u2560', u'\u2550', u'\u256C', u'\u00A4',
    u'\u043B', u'\u041B', u'\u043C', u'\u041C', u'\u043D', u'\u041D', u'\u043E', u'\u041E',
    u'\u043F', u'\u2518', u'\u250C', u'\u2588', u'\u2584', u'\u041F', u'\u044F', u'\u2580',
    u'\u042F', u'\u0440', u'\u0420', u'\u0441', u'\u0421', u'\u0442', u'\u0422', u'\u0443',
    u'\u0423', u'\u0436', u'\u0416', u'\u0432', u'\u0412', u'\u044C', u'\u042C', u'\u2116',
    u'\u00AD', u'\u044B', u'\u042B', u'\u0437', u'\u0417', u'\u0448', u'\u0428', u'\u044D',
    u'\u042D', u'\u0449', u'\u0429', u'\u0447', u'\u0427', u'\u00A7', u'\u25A0', u'\u00A0',
};

// 857, 0x80..0xFF.
constexpr HighHalf kHigh857 = {
    u'\u00C7', u'\u00FC', u'\u00E9', u'\u00E2', u'\u00E4', u'\u00E0', u'\u00E5', u'\u00E7',
    u'\u00EA', u'\u00EB', u'\u00E8', u'\u00EF', u'\u00EE', u'\u0131', u'\u00C4', u'\u00C5',
    u'\u00C9', u'\u00E6', u'\u00C6', u'\u00F4', u'\u00F6', u'\u00F2', u'\u00FB', u'\u00F9',
    u'\u0130', u'\u00D6', u'\u00DC', u'\u00F8', u'\u00A3', u'\u00D8', u'\u015E', u'\u015F',
    u'\u00E1', u'\u00ED', u'\u00F3', u'\u00FA', u'\u00F1', u'\u00D1', u'\u011E', u'\u011F',
    u'\u00BF', u'\u00AE', u'\u00AC', u'\u00BD', u'\u00BC', u'\u00A1', u'\u00AB', u'\u00BB',
    u'\u2591', u'\u2592', u'\u2593', u'\u2502', u'\u2524', u'\u00C1', u'\u00C2', u'\u00C0',
    u'\u00A9', u'\u2563', u'\u2551', u'\u2557', u'\u255D', u'\u00A2', u'\u00A5', u'\u2510',
    u'\u2514', u'\u2534', u'\u252C', u'\u251C', u'\u2500', u'\u253C', u'\u00E3', u'\u00C3',
    u'\u255A', u'\u2554', u'\u2569', u'\u2566', u'\u2560', u'\u2550', u'\u256C', u'\u00A4',
    u'\u00BA', u'\u00AA', u'\u00CA', u'\u00CB', u'\u00C8', 0,         u'\u00CD', u'\u00CE',
    u'\u00CF', u'\u2518', u'\u250C', u'\u2588', u'\u2584', u'\u00A6', u'\u00CC', u'\u2580',
    u'\u00D3', u'\u00DF', u'\u00D4', u'\u00D2', u'\u00F5', u'\u00D5', u'\u00B5', 0,
    u'\u00D7', u'\u00DA', u'\u00DB', u'\u00D9', u'\u00EC', u'\u00FF', u'\u00AF', u'\u00B4',
    u'\u00AD', u'\u00B1', 0,         u'\u00BE', u'\u00B6', u'\u00A7', u'\u00F7', u'\u00B8',
    u'\u00B0', u'\u00A8', u'\u00B7', u'\u00B9', u'\u00B3', u'\u00B2', u'\u25A0', u'\u00A0',
};

// 866, 0x80..0xFF.
constexpr HighHalf kHigh866 = {
    u'\u0410', u'\u0411', u'\u0412', u'\u0413', u'\u0414', u'\u0415', u'\u0416', u'\u0417',
    u'\u0418', u'\u0419', u'\u041A', u'\u041B', u'\u041C', u'\u041D', u'\u041E', u'\u041F',
    u'\u0420', u'\u0421', u'\u0422', u'\u0423', u'\u0424', u'\u0425', u'\u0426', u'\u0427',
    u'\u0428', u'\u0429', u'\u042A', u'\u042B', u'\u042C', u'\u042D', u'\u042E', u'\u042F',
    u'\u0430', u'\u0431', u'\u0432', u'\u0433', u'\u0434', u'\u0435', u'\u0436', u'\u0437',
    u'\u0438', u'\u0439', u'\u043A', u'\u043B', u'\u043C', u'\u043D', u'\u043E', u'\u043F',
    u'\u2591', u'\u2592', u'\u2593', u'\u2502', u'\u2524', u'\u2561', u'\u2562', u'\u2556',
    u'\u2555', u'\u2563', u'\u2551', u'\u2557', u'\u255D', u'\u255C', u'\u255B', u'\u2510',
    u'\u2514', u'\u2534', u'\u252C', u'\u251C', u'\u2500', u'\u253C', u'\u255E', u'\u255F',
    u'\u255A', u'\u2554', u'\u2569', u'\u2566', u'\u2560', u'\u2550', u'\u256C', u'\u2567',
    u'\u2568', u'\u2564', u'\u2565', u'\u2559', u'\u2558', u'\u2552', u'\u2553', u'\u256B',
    u'\u256A', u'\u2518', u'\u250C', u'\u2588', u'\u2584', u'\u258C', u'\u2590', u'\u2580',
    u'\u0440', u'\u0441', u'\u0442', u'\u0443', u'\u0444', u'\u0445', u'\u0446', u'\u0447',
    u'\u0448', u'\u0449', u'\u044A', u'\u044B', u'\u044C', u'\u044D', u'\u044E', u'\u044F',
    u'\u0401', u'\u0451', u'\u0404', u'\u0454', u'\u0407', u'\u0457', u'\u040E', u'\u045E',
    u'\u00B0', u'\u2219', u'\u00B7', u'\u221A', u'\u2116', u'\u00A4', u'\u25A0', u'\u00A0',
};

// 1125, 0x80..0xFF.
constexpr HighHalf kHigh1125 = {
    u'\u0410', u'\u0411', u'\u0412', u'\u0413', u'\u0414', u'\u0415', u'\u0416', u'\u0417',
    u'\u0418', u'\u0419', u'\u041A', u'\u041B', u'\u041C', u'\u041D', u'\u041E', u'\u041F',
    u'\u0420', u'\u0421', u'\u0422', u'\u0423', u'\u0424', u'\u0425', u'\u0426', u'\u0427',
    u'\u0428', u'\u0429', u'\u042A', u'\u042B', u'\u042C', u'\u042D', u'\u042E', u'\u042F',
    u'\u0430', u'\u0431', u'\u0432', u'\u0433', u'\u0434', u'\u0435', u'\u0436', u'\u0437',
    u'\u0438', u'\u0439', u'\u043A', u'\u043B', u'\u043C', u'\u043D', u'\u043E', u'\u043F',
    u'\u2591', u'\u2592', u'\u2593', u'\u2502', u'\u2524', u'\u2561', u'\u2562', u'\u2556',
    u'\u2555', u'\u2563', u'\u2551', u'\u2557', u'\u255D', u'\u255C', u'\u255B', u'\u2510',
    u'\u2514', u'\u2534', u'\u252C', u'\u251C', u'\u2500', u'\u253C', u'\u255E', u'\u255F',
    u'\u255A', u'\u2554', u'\u2569', u'\u2566', u'\u2560', u'\u2550', u'\u256C', u'\u2567',
    u'\u2568', u'\u2564', u'\u2565', u'\u2559', u'\u2558', u'\u2552', u'\u2553', u'\u256B',
    u'\u256A', u'\u2518', u'\u250C', u'\u2588', u'\u2584', u'\u258C', u'\u2590', u'\u2580',
    u'\u0440', u'\u0441', u'\u0442', u'\u0443', u'\u0444', u'\u0445', u'\u0446', u'\u0447',
    u'\u0448', u'\u0449', u'\u044A', u'\u044B', u'\u044C', u'\u044D', u'\u044E', u'\u044F',
    u'\u0401', u'\u0451', u'\u0490', u'\u0491', u'\u0404', u'\u0454', u'\u0406', u'\u0456',
    u'\u0407', u'\u0457', u'\u00B7', u'\u221A', u'\u2116', u'\u00A4', u'\u25A0', u'\u00A0',
};

// 737, 0x80..0xFF.
constexpr HighHalf kHigh737 = {
    u'\u0391', u'\u0392', u'\u0393', u'\u0394', u'\u0395', u'\u0396', u'\u0397', u'\u0398',
    u'\u0399', u'\u039A', u'\u039B', u'\u039C', u'\u039D', u'\u039E', u'\u039F', u'\u03A0',
    u'\u03A1', u'\u03A3', u'\u03A4', u'\u03A5', u'\u03A6', u'\u03A7', u'\u03A8', u'\u03A9',
    u'\u03B1', u'\u03B2', u'\u03B3', u'\u03B4', u'\u03B5', u'\u03B6', u'\u03B7', u'\u03B8',
    u'\u03B9', u'\u03BA', u'\u03BB', u'\u03BC', u'\u03BD', u'\u03BE', u'\u03BF', u'\u03C0',
    u'\u03C1', u'\u03C3', u'\u03C2', u'\u03C4', u'\u03C5', u'\u03C6', u'\u03C7', u'\u03C8',
    u'\u2591', u'\u2592', u'\u2593', u'\u2502', u'\u2524', u'\u2561', u'\u2562', u'\u2556',
    u'\u2555', u'\u2563', u'\u2551', u'\u2557', u'\u255D', u'\u255C', u'\u255B', u'\u2510',
    u'\u2514', u'\u2534', u'\u252C', u'\u251C', u'\u2500', u'\u253C', u'\u255E', u'\u255F',
    u'\u255A', u'\u2554', u'\u2569', u'\u2566', u'\u2560', u'\u2550', u'\u256C', u'\u2567',
    u'\u2568', u'\u2564', u'\u2565', u'\u2559', u'\u2558', u'\u2552', u'\u2553', u'\u256B',
    u'\u256A', u'\u2518', u'\u250C', u'\u2588', u'\u2584', u'\u258C', u'\u2590', u'\u2580',
    u'\u03C9', u'\u03AC', u'\u03AD', u'\u03AE', u'\u03CA', u'\u03AF', u'\u03CC', u'\u03CD',
    u'\u03CB', u'\u03CE', u'\u0386', u'\u0388', u'\u0389', u'\u038A', u'\u038C', u'\u038E',
    u'\u038F', u'\u00B1', u'\u2265', u'\u2264', u'\u03AA', u'\u03AB', u'\u00F7', u'\u2248',
    u'\u00B0', u'\u2219', u'\u00B7', u'\u221A', u'\u207F', u'\u00B2', u'\u25A0', u'\u00A0',
};

// Ties a code page to its high half. The pointer refers to one of the constexpr arrays above,
// which have static storage, so it can be followed while the compiler builds the UTF-8 tables as
// well as at run time.
struct PageTable {
  CodePage page;
  // Entry 0 of the array is the glyph of code 0x80, so a code has to be reduced by 0x80 before it
  // is used as an index.
  const HighHalf* high;
};

// The position of a page here is also its position in kUtf8Tables, which is built by walking this
// array. The first entry serves as the fallback of IndexOf, so 437 has to stay at the front. The
// size 8 is written again in Utf8Tables and kUtf8Tables, and a new page means raising it in all of
// these places together.
constexpr std::array<PageTable, 8> kPageTables = {{
    {CodePage::Cp437, &kHigh437},
    {CodePage::Cp737, &kHigh737},
    {CodePage::Cp850, &kHigh850},
    {CodePage::Cp852, &kHigh852},
    {CodePage::Cp855, &kHigh855},
    {CodePage::Cp857, &kHigh857},
    {CodePage::Cp866, &kHigh866},
    {CodePage::Cp1125, &kHigh1125},
}};

// Turns a page into its row in kPageTables, and so in kUtf8Tables, by a linear search. The rows
// follow the order of the list and not the page numbers: Cp737 is row 1 and Cp866 is row 6.
constexpr size_t IndexOf(CodePage page) {
  for (size_t i = 0; i < kPageTables.size(); ++i) {
    if (kPageTables[i].page == page) return i;
  }
  // A page that is not in the list gets row 0, that of 437, so the result can be used as an index
  // without a check.
  return 0;
}

// Splits the code into four ranges, of which only the last depends on the page. For 866, code 0x01
// gives U+263A, 0x41 gives the letter A, 0x7F gives the house, and 0x80 gives entry 0 of the high
// half, U+0410.
constexpr char32_t GlyphOf(CodePage page, uint8_t code) {
  // This test has to come before the next one, which would otherwise return codes 0 to 31 as raw
  // control characters.
  if (code < kLowGlyphs.size()) return kLowGlyphs[code];
  if (code < 0x7F) return code;
  if (code == 0x7F) return kHouse;
  // The earlier returns leave only 0x80 to 0xFF here, so the index runs from 0 to 127 and stays
  // inside the high half.
  const char16_t high = (*kPageTables[IndexOf(page)].high)[code - 0x80u];
  // An undefined code becomes a space, so it still fills its cell and no NUL gets into the text.
  // In 857, code 0xD5 is entry 85, which is 0, and so shows as a space.
  return high == 0 ? U' ' : high;
}

// Encodes all 256 codes of one page ahead of time, so that looking up a character later is only an
// index. It goes through GlyphOf, which keeps these bytes in step with what CodePageGlyph returns.
constexpr std::array<Utf8Glyph, 256> Utf8Table(CodePage page) {
  std::array<Utf8Glyph, 256> table{};
  // The counter is wider than a byte on purpose: a uint8_t would wrap from 255 to 0 and never
  // reach 256, so the loop would not end.
  for (unsigned code = 0; code < table.size(); ++code) {
    char bytes[4] = {};
    const size_t length = EncodeUtf8(GlyphOf(page, static_cast<uint8_t>(code)), bytes);
    // Three bytes are enough because every glyph comes from a char16_t or is below 0x7F, and UTF-8
    // needs a fourth byte only above U+FFFF. U+00C7 takes two bytes, C3 87, and U+2591 takes
    // three, E2 96 91. Bytes past the length stay zero and are not part of the character.
    table[code] = {static_cast<uint8_t>(length), {bytes[0], bytes[1], bytes[2]}};
  }
  return table;
}

// Row i is made from entry i of kPageTables, and that is what lets IndexOf serve both arrays.
constexpr std::array<std::array<Utf8Glyph, 256>, 8> Utf8Tables() {
  std::array<std::array<Utf8Glyph, 256>, 8> tables{};
  for (size_t i = 0; i < kPageTables.size(); ++i) tables[i] = Utf8Table(kPageTables[i].page);
  return tables;
}

// The constinit makes the build fail if the tables cannot be worked out at compile time. It also
// means they are already filled when the constructors of other static objects run, so those may
// use them.
constinit const std::array<std::array<Utf8Glyph, 256>, 8> kUtf8Tables = Utf8Tables();

// One row of the search in CodePageForLocale. The language is compared as a whole and with its
// case, so it has to be just the lower-case code, without a country.
struct LanguagePage {
  std::string_view language;  // ISO 639-1, as locale names begin
  CodePage page;
};

// The languages 437 cannot write, and the code page each is written in on DOS. Serbian written
// in Latin letters (the "@latin" locales) is Central European instead.
constexpr std::array<LanguagePage, 16> kLanguagePages = {{
    {"be", CodePage::Cp866},
    {"bg", CodePage::Cp866},
    {"cs", CodePage::Cp852},
    {"el", CodePage::Cp737},
    {"hr", CodePage::Cp852},
    {"hu", CodePage::Cp852},
    {"mk", CodePage::Cp855},
    {"pl", CodePage::Cp852},
    {"ro", CodePage::Cp852},
    {"ru", CodePage::Cp866},
    {"sk", CodePage::Cp852},
    {"sl", CodePage::Cp852},
    {"sr", CodePage::Cp855},
    {"tr", CodePage::Cp857},
    {"uk", CodePage::Cp1125},
    {"sh", CodePage::Cp852},
}};

}  // namespace

// Accepts only text that is a decimal number from its first character to its last and that names a
// page in kCodePages; anything else gives nullopt. "866" is found, and so is "0866", since leading
// zeros do not change the value. Empty text, a leading space or a sign, and a number too large for
// unsigned are turned down by from_chars.
std::optional<CodePage> CodePageNumbered(std::string_view text) {
  unsigned number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Both tests are needed, because from_chars stops at the first character that is not a digit and
  // still reports success: "437x" gives 437 with `end` at the x, and only the second test rejects
  // it.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  // The search compares the number each page is known by, as CodePageNumber gives it, so it does
  // not rely on the enumerators' own values.
  const auto* found = std::find_if(kCodePages.begin(), kCodePages.end(), [number](CodePage page) {
    return CodePageNumber(page) == number;
  });
  if (found == kCodePages.end()) return std::nullopt;
  return *found;
}

// Picks the page from the language part of a locale name: "pl_PL.UTF-8" is cut to "pl" and gives
// 852. The country and the character set have no say. Empty text, "C" and languages outside the
// table, such as "de_DE", end at 437.
CodePage CodePageForLocale(std::string_view locale) {
  // With no separator find_first_of returns npos, and substr then takes the whole text, so a bare
  // "tr" works as well.
  const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
  // Searched for in the full locale, since the modifier has already been cut off `language`.
  const bool latin_script = locale.find("@latin") != std::string_view::npos;
  // Has to come before the loop, whose "sr" entry would answer 855. So "sr_RS@latin" gives 852 and
  // "sr_RS" gives 855. For other languages the modifier changes nothing.
  if (language == "sr" && latin_script) return CodePage::Cp852;
  for (const LanguagePage& entry : kLanguagePages) {
    if (entry.language == language) return entry.page;
  }
  // Also the answer for languages that 437 can write, which is why the table does not list them.
  return CodePage::Cp437;
}

// Works the glyph out on each call, including the search for the page. The result is never 0: code
// 0 and undefined codes both come back as a space.
char32_t CodePageGlyph(CodePage page, uint8_t code) {
  return GlyphOf(page, code);
}

// The reference is to static data and stays valid for the whole run, so a caller drawing many
// characters can fetch the table once and index it by code. A page without a table of its own gets
// that of 437.
const std::array<Utf8Glyph, 256>& CodePageAsUtf8(CodePage page) {
  return kUtf8Tables[IndexOf(page)];
}

// Adds one to three bytes to the end of `out` and keeps what is already there. Any code is a valid
// index, as a uint8_t cannot pass 255.
void AppendCodePageAsUtf8(CodePage page, uint8_t code, std::string& out) {
  const Utf8Glyph& glyph = CodePageAsUtf8(page)[code];
  // The length has to be given: a three-byte glyph fills `bytes` with no terminating zero after
  // it.
  out.append(glyph.bytes, glyph.length);
}

}  // namespace machine
