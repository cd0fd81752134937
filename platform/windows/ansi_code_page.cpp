// The Windows code pages' tables, as Microsoft published them (the tests hold them against
// glibc's converters of the same names). Their low halves are ASCII and its controls; the
// high halves differ.
#include "platform/windows/ansi_code_page.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/machine/machine.h"

namespace win {
namespace {

// 0x80..0xFF; 0 where the code page defines no character.
using HighHalf = std::array<char16_t, 128>;

// Each table is indexed by code minus 0x80, eight entries to a row, so row n (from 0) starts at
// code 0x80 + 8n. Code 0x8A is index 10, the third entry of the second row, U+0160. An entry
// dropped or added would shift the characters of all codes behind it, so undefined codes need
// their 0: here 0x81, 0x83, 0x88, 0x90 and 0x98.
constexpr HighHalf kHigh1250 = {
    u'\u20AC', 0,         u'\u201A', 0,         u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    0,         u'\u2030', u'\u0160', u'\u2039', u'\u015A', u'\u0164', u'\u017D', u'\u0179',
    0,         u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    0,         u'\u2122', u'\u0161', u'\u203A', u'\u015B', u'\u0165', u'\u017E', u'\u017A',
    u'\u00A0', u'\u02C7', u'\u02D8', u'\u0141', u'\u00A4', u'\u0104', u'\u00A6', u'\u00A7',
    u'\u00A8', u'\u00A9', u'\u015E', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u017B',
    u'\u00B0', u'\u00B1', u'\u02DB', u'\u0142', u'\u00B4', u'\u00B5', u'\u00B6', u'\u00B7',
    u'\u00B8', u'\u0105', u'\u015F', u'\u00BB', u'\u013D', u'\u02DD', u'\u013E', u'\u017C',
    u'\u0154', u'\u00C1', u'\u00C2', u'\u0102', u'\u00C4', u'\u0139', u'\u0106', u'\u00C7',
    u'\u010C', u'\u00C9', u'\u0118', u'\u00CB', u'\u011A', u'\u00CD', u'\u00CE', u'\u010E',
    u'\u0110', u'\u0143', u'\u0147', u'\u00D3', u'\u00D4', u'\u0150', u'\u00D6', u'\u00D7',
    u'\u0158', u'\u016E', u'\u00DA', u'\u0170', u'\u00DC', u'\u00DD', u'\u0162', u'\u00DF',
    u'\u0155', u'\u00E1', u'\u00E2', u'\u0103', u'\u00E4', u'\u013A', u'\u0107', u'\u00E7',
    u'\u010D', u'\u00E9', u'\u0119', u'\u00EB', u'\u011B', u'\u00ED', u'\u00EE', u'\u010F',
    u'\u0111', u'\u0144', u'\u0148', u'\u00F3', u'\u00F4', u'\u0151', u'\u00F6', u'\u00F7',
    u'\u0159', u'\u016F', u'\u00FA', u'\u0171', u'\u00FC', u'\u00FD', u'\u0163', u'\u02D9',
};

// Only 0x98 is undefined here. The euro sign stands at 0x88, not at 0x80 as in the other four
// tables. From 0xC0 on the entries run without a gap, the code plus 0x350: 0xC0 gives U+0410 and
// 0xFF gives U+044F.
constexpr HighHalf kHigh1251 = {
    u'\u0402', u'\u0403', u'\u201A', u'\u0453', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u20AC', u'\u2030', u'\u0409', u'\u2039', u'\u040A', u'\u040C', u'\u040B', u'\u040F',
    u'\u0452', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    0,         u'\u2122', u'\u0459', u'\u203A', u'\u045A', u'\u045C', u'\u045B', u'\u045F',
    u'\u00A0', u'\u040E', u'\u045E', u'\u0408', u'\u00A4', u'\u0490', u'\u00A6', u'\u00A7',
    u'\u0401', u'\u00A9', u'\u0404', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u0407',
    u'\u00B0', u'\u00B1', u'\u0406', u'\u0456', u'\u0491', u'\u00B5', u'\u00B6', u'\u00B7',
    u'\u0451', u'\u2116', u'\u0454', u'\u00BB', u'\u0458', u'\u0405', u'\u0455', u'\u0457',
    u'\u0410', u'\u0411', u'\u0412', u'\u0413', u'\u0414', u'\u0415', u'\u0416', u'\u0417',
    u'\u0418', u'\u0419', u'\u041A', u'\u041B', u'\u041C', u'\u041D', u'\u041E', u'\u041F',
    u'\u0420', u'\u0421', u'\u0422', u'\u0423', u'\u0424', u'\u0425', u'\u0426', u'\u0427',
    u'\u0428', u'\u0429', u'\u042A', u'\u042B', u'\u042C', u'\u042D', u'\u042E', u'\u042F',
    u'\u0430', u'\u0431', u'\u0432', u'\u0433', u'\u0434', u'\u0435', u'\u0436', u'\u0437',
    u'\u0438', u'\u0439', u'\u043A', u'\u043B', u'\u043C', u'\u043D', u'\u043E', u'\u043F',
    u'\u0440', u'\u0441', u'\u0442', u'\u0443', u'\u0444', u'\u0445', u'\u0446', u'\u0447',
    u'\u0448', u'\u0449', u'\u044A', u'\u044B', u'\u044C', u'\u044D', u'\u044E', u'\u044F',
};

// From 0xA0 on each code stands for the code point of the same number; only the first four rows
// differ from that. Those rows hold the same values as kHighControls in cp1252.cpp, so a change to
// one table has to be made in the other too. HighHalfOf also falls back on this table.
constexpr HighHalf kHigh1252 = {
    u'\u20AC', 0,         u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', 0,         u'\u017D', 0,
    0,         u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', 0,         u'\u017E', u'\u0178',
    u'\u00A0', u'\u00A1', u'\u00A2', u'\u00A3', u'\u00A4', u'\u00A5', u'\u00A6', u'\u00A7',
    u'\u00A8', u'\u00A9', u'\u00AA', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u00AF',
    u'\u00B0', u'\u00B1', u'\u00B2', u'\u00B3', u'\u00B4', u'\u00B5', u'\u00B6', u'\u00B7',
    u'\u00B8', u'\u00B9', u'\u00BA', u'\u00BB', u'\u00BC', u'\u00BD', u'\u00BE', u'\u00BF',
    u'\u00C0', u'\u00C1', u'\u00C2', u'\u00C3', u'\u00C4', u'\u00C5', u'\u00C6', u'\u00C7',
    u'\u00C8', u'\u00C9', u'\u00CA', u'\u00CB', u'\u00CC', u'\u00CD', u'\u00CE', u'\u00CF',
    u'\u00D0', u'\u00D1', u'\u00D2', u'\u00D3', u'\u00D4', u'\u00D5', u'\u00D6', u'\u00D7',
    u'\u00D8', u'\u00D9', u'\u00DA', u'\u00DB', u'\u00DC', u'\u00DD', u'\u00DE', u'\u00DF',
    u'\u00E0', u'\u00E1', u'\u00E2', u'\u00E3', u'\u00E4', u'\u00E5', u'\u00E6', u'\u00E7',
    u'\u00E8', u'\u00E9', u'\u00EA', u'\u00EB', u'\u00EC', u'\u00ED', u'\u00EE', u'\u00EF',
    u'\u00F0', u'\u00F1', u'\u00F2', u'\u00F3', u'\u00F4', u'\u00F5', u'\u00F6', u'\u00F7',
    u'\u00F8', u'\u00F9', u'\u00FA', u'\u00FB', u'\u00FC', u'\u00FD', u'\u00FE', u'\u00FF',
};

// Has the most undefined codes of the five tables, seventeen, some of them far up: 0xAA, 0xD2 and
// 0xFF. From 0xC0 to 0xFE the defined entries are the code plus 0x2D0, so 0xC1 gives U+0391. The
// hole at 0xD2 falls on U+03A2, which Unicode leaves unassigned.
constexpr HighHalf kHigh1253 = {
    u'\u20AC', 0,         u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    0,         u'\u2030', 0,         u'\u2039', 0,         0,         0,         0,
    0,         u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    0,         u'\u2122', 0,         u'\u203A', 0,         0,         0,         0,
    u'\u00A0', u'\u0385', u'\u0386', u'\u00A3', u'\u00A4', u'\u00A5', u'\u00A6', u'\u00A7',
    u'\u00A8', u'\u00A9', 0,         u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u2015',
    u'\u00B0', u'\u00B1', u'\u00B2', u'\u00B3', u'\u0384', u'\u00B5', u'\u00B6', u'\u00B7',
    u'\u0388', u'\u0389', u'\u038A', u'\u00BB', u'\u038C', u'\u00BD', u'\u038E', u'\u038F',
    u'\u0390', u'\u0391', u'\u0392', u'\u0393', u'\u0394', u'\u0395', u'\u0396', u'\u0397',
    u'\u0398', u'\u0399', u'\u039A', u'\u039B', u'\u039C', u'\u039D', u'\u039E', u'\u039F',
    u'\u03A0', u'\u03A1', 0,         u'\u03A3', u'\u03A4', u'\u03A5', u'\u03A6', u'\u03A7',
    u'\u03A8', u'\u03A9', u'\u03AA', u'\u03AB', u'\u03AC', u'\u03AD', u'\u03AE', u'\u03AF',
    u'\u03B0', u'\u03B1', u'\u03B2', u'\u03B3', u'\u03B4', u'\u03B5', u'\u03B6', u'\u03B7',
    u'\u03B8', u'\u03B9', u'\u03BA', u'\u03BB', u'\u03BC', u'\u03BD', u'\u03BE', u'\u03BF',
    u'\u03C0', u'\u03C1', u'\u03C2', u'\u03C3', u'\u03C4', u'\u03C5', u'\u03C6', u'\u03C7',
    u'\u03C8', u'\u03C9', u'\u03CA', u'\u03CB', u'\u03CC', u'\u03CD', u'\u03CE', 0,
};

constexpr HighHalf kHigh1254 = {
    u'\u20AC', 0,         u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', 0,         0,         0,
    0,         u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', 0,         0,         u'\u0178',
    u'\u00A0', u'\u00A1', u'\u00A2', u'\u00A3', u'\u00A4', u'\u00A5', u'\u00A6', u'\u00A7',
    u'\u00A8', u'\u00A9', u'\u00AA', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u00AF',
    u'\u00B0', u'\u00B1', u'\u00B2', u'\u00B3', u'\u00B4', u'\u00B5', u'\u00B6', u'\u00B7',
    u'\u00B8', u'\u00B9', u'\u00BA', u'\u00BB', u'\u00BC', u'\u00BD', u'\u00BE', u'\u00BF',
    u'\u00C0', u'\u00C1', u'\u00C2', u'\u00C3', u'\u00C4', u'\u00C5', u'\u00C6', u'\u00C7',
    u'\u00C8', u'\u00C9', u'\u00CA', u'\u00CB', u'\u00CC', u'\u00CD', u'\u00CE', u'\u00CF',
    u'\u011E', u'\u00D1', u'\u00D2', u'\u00D3', u'\u00D4', u'\u00D5', u'\u00D6', u'\u00D7',
    u'\u00D8', u'\u00D9', u'\u00DA', u'\u00DB', u'\u00DC', u'\u0130', u'\u015E', u'\u00DF',
    u'\u00E0', u'\u00E1', u'\u00E2', u'\u00E3', u'\u00E4', u'\u00E5', u'\u00E6', u'\u00E7',
    u'\u00E8', u'\u00E9', u'\u00EA', u'\u00EB', u'\u00EC', u'\u00ED', u'\u00EE', u'\u00EF',
    u'\u011F', u'\u00F1', u'\u00F2', u'\u00F3', u'\u00F4', u'\u00F5', u'\u00F6', u'\u00F7',
    u'\u00F8', u'\u00F9', u'\u00FA', u'\u00FB', u'\u00FC', u'\u0131', u'\u015F', u'\u00FF',
};

// Returns a reference to a constant table, so a lookup copies nothing and the result stays valid
// for the whole run.
const HighHalf& HighHalfOf(AnsiCodePage page) {
  switch (page) {
    case AnsiCodePage::Cp1250:
      return kHigh1250;
    case AnsiCodePage::Cp1251:
      return kHigh1251;
    case AnsiCodePage::Cp1253:
      return kHigh1253;
    case AnsiCodePage::Cp1254:
      return kHigh1254;
    case AnsiCodePage::Cp1252:
      // Leaves the switch instead of returning, so that 1252 also serves a value that is no
      // enumerator. Without a default label, a compiler that checks switches can report a code
      // page added to the enumeration but not here.
      break;
  }
  return kHigh1252;
}

// Codes 0x80 to 0x9F do not count as controls, because DOS code pages have printable characters
// there. The codes below 0x20 must count, since those code pages also have pictures for them, and
// a line end in a text would otherwise turn into a picture.
bool IsControl(uint8_t code) {
  return code < 0x20 || code == 0x7F;
}

}  // namespace

// Several DOS code pages share one Windows page, so the mapping cannot be turned round: 855, 866
// and 1125 all give 1251.
AnsiCodePage AnsiCodePageFor(machine::CodePage page) {
  switch (page) {
    case machine::CodePage::Cp852:
      return AnsiCodePage::Cp1250;
    case machine::CodePage::Cp855:
    case machine::CodePage::Cp866:
    case machine::CodePage::Cp1125:
      return AnsiCodePage::Cp1251;
    case machine::CodePage::Cp737:
      return AnsiCodePage::Cp1253;
    case machine::CodePage::Cp857:
      return AnsiCodePage::Cp1254;
    case machine::CodePage::Cp437:
    case machine::CodePage::Cp850:
      break;
  }
  // Reached by 437 and 850, and by a value that is none of the enumerators.
  return AnsiCodePage::Cp1252;
}

// The low half is the same in every page and is answered without a table, which also keeps the
// index below within 0 to 127. A result of 0 has two sources: an undefined high code, and code 0
// itself.
char32_t AnsiCharacter(AnsiCodePage page, uint8_t code) {
  if (code < 0x80) return code;
  return HighHalfOf(page)[code - 0x80u];
}

// The settings are read anew on each call, so a change of code page or text mode shows from the
// next character on. Whoever keeps the results, as BuiltInRasterFont does in its glyphs, keeps
// those of the settings at that time.
char32_t TextCharacter(uint8_t code) {
  const machine::MachineSettings& settings = machine::TheMachine().settings;
  // With OEM text the byte is looked up in the DOS code page itself. Control codes skip this
  // branch and come back unchanged from AnsiCharacter, being all below 0x80.
  if (settings.windows_text == machine::WindowsText::Oem && !IsControl(code)) {
    return machine::CodePageGlyph(settings.code_page, code);
  }
  // With code page 852, for example, byte 0xA5 is looked up in 1250 at index 37 and gives U+0104.
  return AnsiCharacter(AnsiCodePageFor(settings.code_page), code);
}

std::string TextAsUtf8(std::string_view text) {
  std::string out;
  // A lower bound only: each byte becomes at least one byte of UTF-8, and characters from U+0080
  // up take two or more, so the string may still grow.
  out.reserve(text.size());
  for (const char byte : text) {
    const char32_t character = TextCharacter(static_cast<uint8_t>(byte));
    // A zero byte in the text also gives 0 and so becomes U+FFFD, which keeps zero bytes out of
    // the result. Under 1252 the two bytes 0x41 0x81 become the letter A and the three bytes of
    // U+FFFD.
    machine::AppendUtf8(character != 0 ? character : U'\uFFFD', out);
  }
  return out;
}

}  // namespace win
