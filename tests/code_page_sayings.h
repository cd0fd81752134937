// A short saying in a language of each of the machine's code pages, and glibc's iconv to write
// it in its code page, independently of the machine's own tables: what the code-page tests of
// the programs show, on the sim host and on a terminal.
#pragma once

#include <iconv.h>

#include <optional>
#include <ostream>
#include <string>

#include "platform/machine/code_page.h"

namespace taglines::test {

struct CodePageSaying {
  const char* name;
  machine::CodePage page;
  const char* utf8;  // short enough for one line of saylet's dialog
};

inline void PrintTo(const CodePageSaying& saying, std::ostream* out) {
  *out << saying.name;
}

inline const CodePageSaying kCodePageSayings[] = {
    {"EnglishIn437", machine::CodePage::Cp437, "Don't count your chickens."},
    {"PortugueseIn850", machine::CodePage::Cp850, "Quem não arrisca não petisca."},
    {"PolishIn852", machine::CodePage::Cp852, "Kto pyta, nie błądzi."},
    {"CzechIn852", machine::CodePage::Cp852, "Ranní ptáče dál doskáče."},
    {"SerbianIn855", machine::CodePage::Cp855, "Ко рано рани, две среће граби."},
    {"TurkishIn857", machine::CodePage::Cp857, "Sakla samanı, gelir zamanı."},
    {"RussianIn866", machine::CodePage::Cp866, "Тише едешь, дальше будешь."},
    {"UkrainianIn1125", machine::CodePage::Cp1125, "Що посієш, те й пожнеш."},
    {"GreekIn737", machine::CodePage::Cp737, "Όποιος βιάζεται σκοντάφτει."},
};

// iconv's name of the code page numbered `number` ("CP866").
inline std::string IconvName(unsigned number) {
  return "CP" + std::to_string(number);
}

// `text` converted by iconv from `from` to `to`, or nothing when a character does not convert.
inline std::optional<std::string> Iconv(const std::string& text, const std::string& from,
                                        const std::string& to) {
  const iconv_t converter = iconv_open(to.c_str(), from.c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out(text.size() * 4 + 4, '\0');
  char* in = const_cast<char*>(text.data());
  size_t in_left = text.size();
  char* at = out.data();
  size_t out_left = out.size();
  const bool done = iconv(converter, &in, &in_left, &at, &out_left) != static_cast<size_t>(-1);
  iconv_close(converter);
  if (!done) return std::nullopt;
  out.resize(out.size() - out_left);
  return out;
}

// `saying` in its code page, as a collection holds it.
inline std::optional<std::string> InItsCodePage(const CodePageSaying& saying) {
  return Iconv(saying.utf8, "UTF-8", IconvName(machine::CodePageNumber(saying.page)));
}

}  // namespace taglines::test
