// The resource-script lexer. Strings keep their bytes as they are (the script is code page
// 1252 text and so are the strings the program shows); only escapes are replaced.
#include "tools/resource_compiler/script_lexer.h"

#include <cctype>
#include <cstdio>

#include "tools/resource_compiler/compile_error.h"

namespace taglines::rc {
namespace {

// The cast matters here and in the other ctype calls: script bytes from 0x80 up can be negative as
// a plain char, and passing a negative value to isalpha is undefined.
bool IsWordStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsWordPart(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
bool IsOctal(char c) {
  return c >= '0' && c <= '7';
}
// Returns -1 for anything that is not a hex digit, which Number and Escape use to find where the
// digits stop.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A character as an error message shows it: itself when printable, otherwise its code.
std::string Shown(char c) {
  if (std::isprint(static_cast<unsigned char>(c))) return std::string("'") + c + "'";
  char code[8];
  // Without the cast a negative char would be widened with its sign and print as eight digits,
  // overrunning the four characters this buffer is meant to show.
  std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned char>(c));
  return code;
}

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Makes one forward pass with the cursor at_. Each token method starts with at_ on the token's
// first character and leaves it just past the last one. Tokens and directives never cross a line
// break, so line_ advances only in SkipBlanksAndComments. Run does not reset the cursor, so an
// instance serves for one run. Both the script and the path are borrowed and must outlive it.
class Lexer {
 public:
  Lexer(std::string_view script, const std::string& path) : script_(script), path_(path) {}

  std::vector<Token> Run() {
    std::vector<Token> tokens;
    while (true) {
      SkipBlanksAndComments();
      if (at_ >= script_.size()) break;
      const char c = script_[at_];
      // A '#' after a token on the same line is no directive and ends as an unexpected character.
      if (c == '#' && at_line_start_) {
        Directive();
        continue;
      }
      at_line_start_ = false;
      if (c == '"') {
        tokens.push_back(String());
      } else if (std::isdigit(static_cast<unsigned char>(c))) {
        // Signs are not part of a number: -5 gives the symbol '-' and then the number 5, so the
        // token's value is never negative.
        tokens.push_back(Number());
      } else if (IsWordStart(c)) {
        const size_t start = at_;
        while (at_ < script_.size() && IsWordPart(script_[at_])) ++at_;
        tokens.push_back(
            {Token::Kind::Word, std::string(script_.substr(start, at_ - start)), 0, line_});
      } else if (std::string_view(",|+-(){}").find(c) != std::string_view::npos) {
        tokens.push_back({Token::Kind::Symbol, std::string(1, c), 0, line_});
        ++at_;
      } else {
        Fail(line_, "unexpected character " + Shown(c));
      }
    }
    // The end is reported on the last line that has text, not on the empty one after it.
    int end_line = line_;
    if (!script_.empty() && script_.back() == '\n' && end_line > 1) --end_line;
    tokens.push_back({Token::Kind::End, "", 0, end_line});
    return tokens;
  }

 private:
  // Being noreturn lets Escape end in a call to this without returning a value.
  [[noreturn]] void Fail(int line, const std::string& message) const {
    throw CompileError(path_, line, message);
  }

  void SkipBlanksAndComments() {
    while (at_ < script_.size()) {
      const char c = script_[at_];
      if (c == '\n') {
        ++line_;
        ++at_;
        at_line_start_ = true;
      } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
        ++at_;
      } else if (script_.substr(at_, 2) == "//") {
        while (at_ < script_.size() && script_[at_] != '\n') ++at_;
      } else if (script_.substr(at_, 2) == "/*") {
        const int start_line = line_;
        const size_t end = script_.find("*/", at_ + 2);
        if (end == std::string_view::npos) Fail(start_line, "unterminated comment");
        // Line breaks inside the comment must be counted here, as the cursor jumps over them and
        // later tokens would otherwise report too small a line.
        for (size_t i = at_; i < end; ++i) line_ += script_[i] == '\n';
        at_ = end + 2;
        at_line_start_ = false;
      } else {
        return;
      }
    }
  }

  // The rest of the current line, without a trailing comment or blanks.
  std::string_view RestOfLine() {
    // Stops on the line break without consuming it, so that SkipBlanksAndComments still counts the
    // line.
    const size_t start = at_;
    while (at_ < script_.size() && script_[at_] != '\n') ++at_;
    std::string_view rest = script_.substr(start, at_ - start);
    if (const size_t comment = rest.find("//"); comment != std::string_view::npos) {
      rest = rest.substr(0, comment);
    }
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) {
      rest.remove_suffix(1);
    }
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front()))) {
      rest.remove_prefix(1);
    }
    return rest;
  }

  // A preprocessor line. The names windows.h defines are built in, so including it is
  // accepted and changes nothing; there is no preprocessor behind it for anything else.
  void Directive() {
    ++at_;  // '#'
    const std::string_view line = RestOfLine();
    size_t name_end = 0;
    while (name_end < line.size() && IsWordPart(line[name_end])) ++name_end;
    const std::string_view name = line.substr(0, name_end);
    if (name != "include") {
      Fail(line_, "unsupported directive '#" + std::string(name) + "'");
    }
    std::string_view file = line.substr(name_end);
    while (!file.empty() && std::isspace(static_cast<unsigned char>(file.front()))) {
      file.remove_prefix(1);
    }
    // The size check keeps a lone quote from serving as both ends, and keeps the size() - 2 below
    // from wrapping around.
    const bool quoted = file.size() >= 2 && ((file.front() == '"' && file.back() == '"') ||
                                             (file.front() == '<' && file.back() == '>'));
    if (!quoted) Fail(line_, "#include needs a file name in quotes or angle brackets");
    file = file.substr(1, file.size() - 2);
    if (!SameLetters(file, "windows.h")) {
      Fail(line_, "cannot #include '" + std::string(file) + "': only windows.h is built in");
    }
  }

  Token Number() {
    const size_t start = at_;
    const int line = line_;
    int base = 10;
    // Only 0x changes the base; a leading zero does not mean octal, so 010 is ten.
    if (script_.substr(at_, 2) == "0x" || script_.substr(at_, 2) == "0X") {
      base = 16;
      at_ += 2;
    }
    const size_t digits_start = at_;
    int64_t value = 0;
    bool too_large = false;
    while (at_ < script_.size()) {
      const int digit =
          base == 16
              ? HexValue(script_[at_])
              : (std::isdigit(static_cast<unsigned char>(script_[at_])) ? script_[at_] - '0' : -1);
      if (digit < 0) break;
      value = value * base + digit;
      // Going back to 0 keeps value small enough that no run of digits can overflow the int64_t,
      // while the loop reads on so that the message shows the whole number. 4294967295 passes;
      // 4294967296 sets too_large.
      if (value > 0xFFFFFFFF) {
        too_large = true;
        value = 0;
      }
      ++at_;
    }
    const bool has_digits = at_ > digits_start;
    if (at_ < script_.size() && (script_[at_] == 'L' || script_[at_] == 'l')) ++at_;
    // Catches 0x without digits as well as a number that runs into a word, such as 12ab or 12LL.
    // The rest of the word is consumed first so that the message quotes all of it. A single L
    // suffix is accepted: 10L has the value 10 and keeps its L in the token's text.
    if (!has_digits || (at_ < script_.size() && IsWordPart(script_[at_]))) {
      while (at_ < script_.size() && IsWordPart(script_[at_])) ++at_;
      Fail(line, "bad number '" + std::string(script_.substr(start, at_ - start)) + "'");
    }
    const std::string text(script_.substr(start, at_ - start));
    if (too_large) Fail(line, "number " + text + " does not fit in 32 bits");
    return {Token::Kind::Number, text, value, line};
  }

  // A string: "" stands for a quote, and backslash escapes as in C. A string ends on the
  // line it starts on.
  Token String() {
    const int line = line_;
    ++at_;  // the opening quote
    std::string bytes;
    while (true) {
      if (at_ >= script_.size() || script_[at_] == '\n' || script_[at_] == '\r') {
        Fail(line, "unterminated string");
      }
      const char c = script_[at_++];
      if (c == '"') {
        // "a""b" is one string holding a"b, while "a" "b" with a blank between is two tokens.
        if (at_ < script_.size() && script_[at_] == '"') {
          bytes += '"';
          ++at_;
          continue;
        }
        return {Token::Kind::String, bytes, 0, line};
      }
      if (c != '\\') {
        bytes += c;
        continue;
      }
      // Escape reads its first character without a bounds check, so this test has to come first.
      // It also means a backslash cannot continue a string on the next line.
      if (at_ >= script_.size() || script_[at_] == '\n' || script_[at_] == '\r') {
        Fail(line, "unterminated string");
      }
      bytes += Escape(line);
    }
  }

  // The byte an escape (after its backslash) stands for.
  char Escape(int line) {
    const char c = script_[at_++];
    switch (c) {
      case '\\':
        return '\\';
      case '"':
        return '"';
      case 'n':
        return '\n';
      case 't':
        return '\t';
      case 'r':
        return '\r';
      default:
        break;
    }
    if (IsOctal(c)) {
      int value = c - '0';
      // Takes three digits at most: \1019 is the byte 65 followed by the character 9.
      for (int more = 0; more < 2 && at_ < script_.size() && IsOctal(script_[at_]); ++more) {
        value = value * 8 + (script_[at_++] - '0');
      }
      // Three octal digits reach 511, so \377 is the largest accepted and \400 fails.
      if (value > 0xFF) Fail(line, "octal escape is larger than a byte");
      return static_cast<char>(value);
    }
    if (c == 'x' || c == 'X') {
      int value = 0;
      int digits = 0;
      // Stops after two digits, unlike C, where the escape takes every hex digit that follows:
      // \x41B is the byte 0x41 and then the letter B.
      while (digits < 2 && at_ < script_.size() && HexValue(script_[at_]) >= 0) {
        value = value * 16 + HexValue(script_[at_++]);
        ++digits;
      }
      if (digits == 0) Fail(line, "\\x escape without hex digits");
      return static_cast<char>(value);
    }
    Fail(line, "unknown escape '\\" + std::string(1, c) + "' in string");
  }

  std::string_view script_;
  const std::string& path_;
  size_t at_ = 0;
  int line_ = 1;
  // True while nothing but blanks has been passed since the last line break or the start of the
  // script; Run needs it to recognize a directive.
  bool at_line_start_ = true;
};

}  // namespace

// The tokens own copies of their text, so they stay valid after the script's buffer is gone.
std::vector<Token> TokenizeScript(std::string_view script, const std::string& path) {
  return Lexer(script, path).Run();
}

}  // namespace taglines::rc
