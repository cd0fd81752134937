// tagtool in the languages of each code page: real sayings of each go through import into their
// code page with nothing unknown or transliterated, read back as the same text through the
// machine's own glyphs, and check finds nothing wrong under that code page while under 437 it
// names the one that would show them; the letters only the chosen code page lacks are given
// their likeness in it; and check's notes of what saylet shows differently follow the machine's
// code page and its Windows counterpart.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/machine/code_page.h"
#include "platform/machine/machine.h"
#include "tests/gtest_support.h"
#include "tools/tagtool/collection_check.h"
#include "tools/tagtool/import.h"

namespace taglines::tagtool {
namespace {

using machine::CodePage;

struct Language {
  const char* name;
  CodePage page;
  std::vector<std::string> sayings;  // UTF-8, every character in the code page
  // What check under 437 says would show them: none where 437 shows their bytes as letters too.
  std::optional<CodePage> named_under_437;
};

void PrintTo(const Language& language, std::ostream* out) {
  *out << language.name;
}

const Language kLanguages[] = {
    {"Russian",
     CodePage::Cp866,
     {"Без труда не вытащишь и рыбку из пруда.", "Ум хорошо, а два лучше.",
      "Съешь же ещё этих мягких французских булок, да выпей же чаю."},
     CodePage::Cp866},
    {"Bulgarian",
     CodePage::Cp866,
     {"Бързата работа е срам за майстора.", "Който копае гроб другиму, сам пада в него."},
     CodePage::Cp866},
    {"Ukrainian",
     CodePage::Cp1125,
     {"Не кажи гоп, поки не перескочиш.", "Їжак і ґава - добрі сусіди, Ґанок є в Їжака."},
     CodePage::Cp1125},
    {"Serbian",
     CodePage::Cp855,
     {"Ко рано рани, две среће граби.", "Ђаво није тако црн као што га сликају, љубав и џеп."},
     CodePage::Cp855},
    {"Macedonian",
     CodePage::Cp855,
     {"Тиха вода брегови рони.", "Ѕвездите ќе изгреат и за ѓаволот."},
     CodePage::Cp855},
    {"Greek",
     CodePage::Cp737,
     {"Γνώθι σεαυτόν.", "Μηδέν άγαν.", "Η γλώσσα κόκαλα δεν έχει και κόκαλα τσακίζει.",
      "Η προϋπόθεση της ευτυχίας είναι η ελευθερία."},
     CodePage::Cp737},
    {"Polish",
     CodePage::Cp852,
     {"Lepszy wróbel w garści niż gołąb na dachu.", "Zażółć gęślą jaźń."},
     CodePage::Cp852},
    {"Czech", CodePage::Cp852, {"Příliš žluťoučký kůň úpěl ďábelské ódy."}, CodePage::Cp852},
    {"Hungarian",
     CodePage::Cp852,
     {"Árvíztűrő tükörfúrógép.", "Lassan járj, tovább érsz."},
     std::nullopt},  // most of its accented letters are at the same codes in 437
    {"Romanian",
     CodePage::Cp852,
     {"Cine se scoală de dimineaţă, departe ajunge.", "Ştiinţa e putere."},
     CodePage::Cp852},
    {"Turkish",
     CodePage::Cp857,
     {"Damlaya damlaya göl olur.", "Ağaç yaşken eğilir.", "İşten artmaz, dişten artar.",
      "Sakla samanı, gelir zamanı."},
     std::nullopt},
    {"French",
     CodePage::Cp850,
     {"Qui vivra verra.", "À bon chat, bon rat.", "L'été est là, où es-tu?"},
     std::nullopt},
    {"German", CodePage::Cp850, {"Übung macht den Meister.", "Große Worte, kleine Taten."}, {}},
    {"SpanishAndPortuguese",
     CodePage::Cp850,
     {"¿Quién sabe? ¡Más vale tarde que nunca!", "Não há mal que sempre dure.",
      "Quem não arrisca não petisca."},
     CodePage::Cp850},
};

std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// `bytes` as the text of their glyphs in `page`.
std::string Glyphs(const std::string& bytes, CodePage page) {
  std::string out;
  for (const char byte : bytes)
    machine::AppendCodePageAsUtf8(page, static_cast<uint8_t>(byte), out);
  return out;
}

// The kinds of the findings of `report`, in order.
std::vector<FindingKind> Kinds(const CheckReport& report) {
  std::vector<FindingKind> kinds;
  for (const Finding& finding : report.findings) kinds.push_back(finding.kind);
  return kinds;
}

class TagtoolLanguages : public testing::TestWithParam<Language> {};

TEST_P(TagtoolLanguages, ImportAndCheckInTheirCodePage) {
  const Language& language = GetParam();
  std::string text;
  for (const std::string& saying : language.sayings) text += saying + "\n";
  ImportOptions options;
  options.code_page = language.page;
  const ImportResult result = ImportSayings({{"in.txt", text}}, options);
  EXPECT_EQ(result.counts.unknown, 0u);
  EXPECT_EQ(result.counts.transliterated, 0u);
  ASSERT_EQ(result.sayings.size(), language.sayings.size());
  for (size_t i = 0; i < result.sayings.size(); ++i) {
    EXPECT_EQ(Glyphs(result.sayings[i], language.page), language.sayings[i]);
  }

  const CheckReport own = CheckCollection(Bytes(result.collection), ReadStop::AtEnd,
                                          {language.page, machine::WindowsText::Oem});
  EXPECT_TRUE(own.findings.empty()) << FormatFindings("tags.dat", own.findings);

  const CheckReport under_437 = CheckCollection(Bytes(result.collection));
  const auto named =
      std::find_if(under_437.findings.begin(), under_437.findings.end(),
                   [](const Finding& f) { return f.kind == FindingKind::OtherCodePage; });
  if (!language.named_under_437) {
    EXPECT_EQ(named, under_437.findings.end()) << named->what;
    return;
  }
  ASSERT_NE(named, under_437.findings.end()) << FormatFindings("tags.dat", under_437.findings);
  const std::string number = std::to_string(machine::CodePageNumber(*language.named_under_437));
  EXPECT_TRUE(named->note);
  EXPECT_NE(named->what.find("letters in code page " + number +
                             ", not in 437: try "
                             "TAGLINES_CODEPAGE=" +
                             number),
            std::string::npos)
      << named->what;
}

INSTANTIATE_TEST_SUITE_P(Tagtool, TagtoolLanguages, testing::ValuesIn(kLanguages),
                         test::CaseName());

TEST(TagtoolLanguages, ALetterTheCodePageLacksTakesItsLikenessThere) {
  const struct {
    const char* name;
    CodePage page;
    std::string utf8;
    std::string shown;  // the import's bytes as their glyphs
  } cases[] = {
      {"RomanianCommaBelowAsCedilla", CodePage::Cp852, "Știința și țara, Țara",
       "Ştiinţa şi ţara, Ţara"},
      {"GreekDialytikaKeptTonosDropped", CodePage::Cp737, "Πραΰνω, ΐ", "Πραϋνω, ϊ"},
      {"UkrainianGheAsGheWhereOnlyThatIs", CodePage::Cp866, "Ґанок ґави", "Ганок гави"},
      // Where a code page has the letter, it is kept; where it lacks both, iconv's rules hold.
      {"CedillaKeptWhereItIs", CodePage::Cp857, "şiş", "şiş"},
      {"CommaBelowWithoutItsLikeness", CodePage::Cp850, "și", "si"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ImportOptions options;
    options.code_page = c.page;
    const ImportResult result = ImportSayings({{"in.txt", c.utf8 + "\n"}}, options);
    ASSERT_EQ(result.sayings.size(), 1u);
    EXPECT_EQ(Glyphs(result.sayings[0], c.page), c.shown);
    EXPECT_EQ(result.counts.unknown, 0u);
  }
}

TEST(TagtoolLanguages, ACyrillicLetterIsALetterIn866Only) {
  const std::string text = "Ёж\n";
  ImportOptions in_866;
  in_866.code_page = CodePage::Cp866;
  EXPECT_EQ(ImportSayings({{"in", text}}, in_866).counts.written, 1u);
  // In 437 it is all '?', with nothing a reader can make out.
  const ImportResult in_437 = ImportSayings({{"in", text}}, {});
  EXPECT_EQ(in_437.counts.written, 0u);
  EXPECT_EQ(in_437.counts.unshowable, 1u);
  EXPECT_EQ(ImportSummary(ImportSayings({{"in", text}}, in_866).counts, {"in"}, in_866),
            "read 1 saying from in, wrote 1 in code page 866");
}

// What saylet shows differently: the machine's glyph against its Windows counterpart's
// character, and nothing when saylet reads its text as the machine does.
TEST(TagtoolLanguages, CheckComparesWithTheWindowsCounterpart) {
  const std::string privet = "\xAF\xE0\xA8\xA2\xA5\xE2\r\n";  // привет in 866
  const CheckReport ansi = CheckCollection(Bytes(privet), ReadStop::AtEnd,
                                           {CodePage::Cp866, machine::WindowsText::Ansi});
  EXPECT_EQ(Kinds(ansi), std::vector<FindingKind>(6, FindingKind::CodePageDifference));
  EXPECT_EQ(
      FormatFindings("tags.dat", {ansi.findings[0]}),
      "tags.dat:1: note: 0xAF shows as \u043F in linequote and deskquote, \u0407 in saylet\n");
  EXPECT_EQ(
      CheckSummary("tags.dat", ansi, {CodePage::Cp866, machine::WindowsText::Ansi}),
      "checked 1 line of tags.dat under code page 866 (saylet's in 1251): no faults, 6 notes");

  const CheckCodePages oem{CodePage::Cp866, machine::WindowsText::Oem};
  const CheckReport same = CheckCollection(Bytes(privet), ReadStop::AtEnd, oem);
  EXPECT_TRUE(same.findings.empty()) << FormatFindings("tags.dat", same.findings);
  EXPECT_EQ(CheckSummary("tags.dat", same, oem),
            "checked 1 line of tags.dat under code page 866 (saylet's in it too, as "
            "TAGLINES_WINTEXT=oem has it): no faults, no notes");

  // 852 beside 1250: the same letter at another code, and a box-drawing byte that is a letter.
  const CheckReport central = CheckCollection(Bytes("\xE6\xA5\r\n"), ReadStop::AtEnd,
                                              {CodePage::Cp852, machine::WindowsText::Ansi});
  EXPECT_EQ(
      FormatFindings("tags.dat", central.findings),
      "tags.dat:1: note: 0xE6 shows as \u0160 in linequote and deskquote, \u0107 in saylet\n"
      "tags.dat:1: note: 0xA5 shows as \u0105 in linequote and deskquote, \u0104 in saylet\n");
}

}  // namespace
}  // namespace taglines::tagtool
