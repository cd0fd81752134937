// The module-definition parser. A statement is a line: a keyword (any case), then its
// arguments; ';' starts a comment except inside quotes.
#include "tools/resource_compiler/module_definition.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <iterator>
#include <set>
#include <vector>

#include "platform/machine/printable.h"
#include "tools/resource_compiler/compile_error.h"

namespace taglines::rc {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

struct Word {
  std::string text;
  bool quoted = false;
};

class LineReader {
 public:
  LineReader(std::string_view line, const std::string& path, int number)
      : line_(line), path_(path), number_(number) {}

  [[noreturn]] void Fail(const std::string& message) const {
    throw CompileError(path_, number_, message);
  }

  // The words of the line, quoted ones with the quotes taken off.
  std::vector<Word> Words() {
    std::vector<Word> words;
    while (true) {
      while (at_ < line_.size() && IsBlank(line_[at_])) ++at_;
      if (at_ >= line_.size() || line_[at_] == ';') return words;
      const char c = line_[at_];
      if (c == '\'' || c == '"') {
        const size_t end = line_.find(c, at_ + 1);
        if (end == std::string_view::npos) Fail("unterminated string");
        words.push_back({std::string(line_.substr(at_ + 1, end - at_ - 1)), true});
        at_ = end + 1;
        continue;
      }
      const size_t start = at_;
      while (at_ < line_.size() && !IsBlank(line_[at_]) && line_[at_] != ';' &&
             line_[at_] != '\'' && line_[at_] != '"') {
        ++at_;
      }
      words.push_back({std::string(line_.substr(start, at_ - start)), false});
    }
  }

  // The text after the first word, up to a comment, as written.
  std::string_view Rest() const {
    std::string_view text = Trimmed(line_);
    size_t word_end = 0;
    while (word_end < text.size() && !IsBlank(text[word_end]) && text[word_end] != ';') {
      ++word_end;
    }
    text = text.substr(word_end);
    if (const size_t comment = text.find(';'); comment != std::string_view::npos) {
      text = text.substr(0, comment);
    }
    return Trimmed(text);
  }

 private:
  std::string_view line_;
  const std::string& path_;
  int number_;
  size_t at_ = 0;
};

// A decimal or 0x hexadecimal number of at most 32 bits.
bool ParseNumber(std::string_view text, uint32_t& value) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return false;
  uint64_t total = 0;
  for (const char c : text) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return false;
    total = total * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    if (total > 0xFFFFFFFF) return false;
  }
  value = static_cast<uint32_t>(total);
  return true;
}

bool IsOneOf(const std::string& word, std::initializer_list<std::string_view> choices) {
  for (const std::string_view choice : choices) {
    if (word == choice) return true;
  }
  return false;
}

// One statement: its keyword, its arguments and where its problems are reported.
struct Statement {
  Statement(const LineReader& line, const std::vector<Word>& line_words)
      : reader(line),
        words(line_words),
        keyword(Upper(line_words[0].text)),
        // What the file says is echoed escaped: a message must not carry its control bytes
        // to the terminal.
        shown_keyword(machine::Printable(keyword)) {}

  const LineReader& reader;
  const std::vector<Word>& words;  // the keyword first
  const std::string keyword;       // in capitals
  const std::string shown_keyword;

  size_t Arguments() const { return words.size() - 1; }

  // The one argument; fails naming `what` the keyword needs unless there is exactly one.
  const Word& OneArgument(const char* what) const {
    if (Arguments() != 1) reader.Fail(shown_keyword + " needs exactly one " + what);
    return words[1];
  }

  // The one argument as a size in bytes; fails unless it is an unquoted number.
  uint32_t Size() const {
    const Word& word = OneArgument("number");
    uint32_t value = 0;
    if (word.quoted || !ParseNumber(word.text, value)) {
      reader.Fail("bad number '" + machine::Printable(word.text) + "' for " + shown_keyword);
    }
    return value;
  }
};

// CODE and DATA: segment attributes, of which only DATA MULTIPLE changes the program.
void ReadSegment(const Statement& statement, ModuleDefinition& module) {
  for (size_t i = 1; i < statement.words.size(); ++i) {
    const Word& word = statement.words[i];
    const std::string attribute = Upper(word.text);
    const bool known =
        IsOneOf(attribute, {"PRELOAD", "MOVEABLE", "DISCARDABLE", "FIXED", "LOADONCALL"}) ||
        (statement.keyword == "DATA" && IsOneOf(attribute, {"MULTIPLE", "SINGLE", "NONE"}));
    if (word.quoted || !known) {
      statement.reader.Fail("unknown " + statement.shown_keyword + " attribute '" +
                            machine::Printable(word.text) + "'");
    }
    if (attribute == "MULTIPLE") module.data_per_instance = true;
  }
}

// A keyword and how its statement sets the module's settings, failing at a bad one.
struct Keyword {
  std::string_view name;
  void (*read)(const Statement& statement, ModuleDefinition& module);
};

constexpr Keyword kKeywords[] = {
    {"NAME",
     [](const Statement& statement, ModuleDefinition& module) {
       const Word& word = statement.OneArgument("module name");
       if (word.quoted) statement.reader.Fail("the module name is a word, not a string");
       module.name = word.text;
     }},
    {"DESCRIPTION",
     [](const Statement& statement, ModuleDefinition& module) {
       const Word& word = statement.OneArgument("quoted description");
       if (!word.quoted) statement.reader.Fail("DESCRIPTION needs its text in quotes");
       module.description = word.text;
     }},
    {"EXETYPE",
     [](const Statement& statement, ModuleDefinition& module) {
       module.exe_type = statement.reader.Rest();
       if (module.exe_type.empty()) statement.reader.Fail("EXETYPE needs the kind of executable");
     }},
    {"PROTMODE",
     [](const Statement& statement, ModuleDefinition& module) {
       if (statement.Arguments() != 0) statement.reader.Fail("PROTMODE takes nothing after it");
       module.protected_mode_only = true;
     }},
    {"CODE", ReadSegment},
    {"DATA", ReadSegment},
    {"HEAPSIZE", [](const Statement& statement,
                    ModuleDefinition& module) { module.heap_bytes = statement.Size(); }},
    {"STACKSIZE", [](const Statement& statement,
                     ModuleDefinition& module) { module.stack_bytes = statement.Size(); }},
};

}  // namespace

ModuleDefinition ParseModuleDefinition(std::string_view text, const std::string& path) {
  ModuleDefinition module;
  std::set<std::string> seen;
  int number = 0;
  while (!text.empty()) {
    ++number;
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);

    LineReader reader(line, path, number);
    const std::vector<Word> words = reader.Words();
    if (words.empty()) continue;
    const Statement statement(reader, words);
    if (words[0].quoted) reader.Fail("expected a keyword but found a string");
    if (!seen.insert(statement.keyword).second) {
      reader.Fail(statement.shown_keyword + " is given twice");
    }
    const auto keyword = std::ranges::find(kKeywords, statement.keyword, &Keyword::name);
    if (keyword == std::end(kKeywords)) {
      reader.Fail("unknown keyword '" + machine::Printable(words[0].text) + "'");
    }
    keyword->read(statement, module);
  }
  if (!seen.contains("NAME")) throw CompileError(path, 1, "no NAME statement");
  return module;
}

}  // namespace taglines::rc
