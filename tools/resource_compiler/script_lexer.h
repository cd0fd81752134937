// Splitting a resource script into tokens: words, numbers, strings with their escapes
// resolved, and punctuation. Comments go, and so do the preprocessor lines the compiler
// understands (only the include of the built-in windows.h); any other is an error.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace taglines::rc {

struct Token {
  enum class Kind : uint8_t { Word, Number, String, Symbol, End };
  Kind kind = Kind::End;
  std::string text;    // a word as written, a string's bytes, or the symbol's character
  int64_t number = 0;  // a number's value (at most 0xFFFFFFFF)
  int line = 1;
};

// The tokens of `script`, ending with one of kind End; throws CompileError naming `path`.
std::vector<Token> TokenizeScript(std::string_view script, const std::string& path);

}  // namespace taglines::rc
