// The resource-script parser: a recursive descent over the lexer's tokens. Keywords are
// matched without regard to case; the built-in style names are spelt exactly, as the C++
// constants are.
#include "tools/resource_compiler/resource_script.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <stdexcept>

#include "tools/resource_compiler/compile_error.h"
#include "tools/resource_compiler/icon_file.h"
#include "tools/resource_compiler/script_lexer.h"
#include "tools/resource_compiler/style_names.h"

namespace taglines::rc {
namespace {

using namespace style;

// Intermediate values stay far inside int64_t; anything beyond this fits no field anyway.
constexpr int64_t kValueLimit = int64_t{1} << 40;
// Expression and Operand call each other once per pair of parentheses, so this bounds the
// recursion. With the outermost expression at depth 0, 64 nested pairs are accepted and the 65th
// fails.
constexpr int kMaxNesting = 64;

// The cast to unsigned char is needed because std::toupper is undefined for a negative char, which
// a byte above 0x7F can be.
std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// An expression's outcome: its value, and every bit a NOT in it cleared, which the implicit
// bits of a control lose as well (so that "NOT WS_VISIBLE" hides a control).
struct Value {
  int64_t value = 0;
  // A bit stays in here even if a later term sets it again; Style puts `value` on top last, so the
  // later term wins.
  int64_t cleared = 0;
};

// Walks the tokens once from front to back with one token of lookahead, and throws CompileError at
// the first problem. The tokens are not changed after construction, so methods may hold references
// to them while reading on.
class Parser {
 public:
  // The tokens must finish with an End token, since Peek and Next do no bounds check of their own.
  Parser(std::vector<Token> tokens, const std::string& path)
      : tokens_(std::move(tokens)), path_(path) {}

  ResourceScript Parse() {
    ResourceScript script;
    script.path = path_;
    while (Peek().kind != Token::Kind::End) {
      const Token& name_token = Peek();
      const std::string name = ResourceName();
      const Token& type = Next();
      if (IsKeyword(type, "DIALOG")) {
        // Dialogs and icons are claimed in separate maps, so a dialog and an icon may share a name
        // but two dialogs may not. Claiming before the body is read reports a duplicate ahead of
        // errors inside it.
        Claim(dialog_names_, name, name_token);
        script.dialogs.push_back(DialogBody(name, name_token.line));
      } else if (IsKeyword(type, "ICON")) {
        Claim(icon_names_, name, name_token);
        Icon icon;
        icon.name = name;
        icon.line = name_token.line;
        icon.file = ExpectString("the icon's file name");
        // Images are numbered from 1 in script order; the size is taken before this icon is added,
        // so the first gets 0 + 1.
        icon.image_number = static_cast<int16_t>(script.icons.size() + 1);
        script.icons.push_back(std::move(icon));
      } else if (type.kind == Token::Kind::Word) {
        Fail(type, "unknown resource type '" + type.text + "'");
      } else {
        Fail(type,
             "expected a resource type after '" + name_token.text + "', found " + Describe(type));
      }
    }
    return script;
  }

 private:
  [[noreturn]] void Fail(const Token& at, const std::string& message) const {
    throw CompileError(path_, at.line, message);
  }

  const Token& Peek() const { return tokens_[at_]; }
  const Token& Next() {
    const Token& token = tokens_[at_];
    // End is never stepped over, so repeated calls at the end of the file keep returning it and
    // the index stays in range.
    if (token.kind != Token::Kind::End) ++at_;
    return token;
  }

  static bool IsKeyword(const Token& token, std::string_view keyword) {
    // `keyword` must be given in capitals. A quoted string never matches, whatever its text.
    return token.kind == Token::Kind::Word && Upper(token.text) == keyword;
  }
  static bool IsSymbol(const Token& token, char symbol) {
    return token.kind == Token::Kind::Symbol && token.text[0] == symbol;
  }

  static std::string Describe(const Token& token) {
    switch (token.kind) {
      case Token::Kind::End:
        return "the end of the file";
      case Token::Kind::String:
        return "a string";
      default:
        return "'" + token.text + "'";
    }
  }

  void ExpectSymbol(char symbol) {
    const Token& token = Next();
    if (!IsSymbol(token, symbol)) {
      Fail(token, std::string("expected '") + symbol + "' but found " + Describe(token));
    }
  }

  std::string ExpectString(const std::string& what) {
    const Token& token = Next();
    if (token.kind != Token::Kind::String) {
      Fail(token, "expected " + what + " as a string but found " + Describe(token));
    }
    return token.text;
  }

  // A resource's name: a word (kept upper case) or a number (kept as its decimal digits).
  std::string ResourceName() {
    const Token& token = Next();
    if (token.kind == Token::Kind::Word) return Upper(token.text);
    if (token.kind == Token::Kind::Number) {
      if (token.number > 0xFFFF) Fail(token, "resource number " + token.text + " is too large");
      return std::to_string(token.number);
    }
    Fail(token, "expected a resource name but found " + Describe(token));
  }

  void Claim(std::map<std::string, int>& names, const std::string& name, const Token& at) {
    // emplace leaves an existing entry alone, so on a clash `earlier` still holds the line of the
    // first use for the message.
    const auto [earlier, fresh] = names.emplace(name, at.line);
    if (!fresh) {
      Fail(at,
           "the name '" + name + "' is already used on line " + std::to_string(earlier->second));
    }
  }

  Dialog DialogBody(const std::string& name, int line) {
    Dialog dialog;
    dialog.name = name;
    dialog.line = line;
    // The style of a dialog without a STYLE statement; STYLE replaces it entirely.
    dialog.style = WS_POPUP | WS_BORDER | WS_SYSMENU;
    Rectangle(dialog.x, dialog.y, dialog.cx, dialog.cy);
    bool has_font = false;
    // Remembers where the latest STYLE asked for DS_SETFONT. FONT may come before or after STYLE,
    // so whether one is absent is known only once BEGIN is reached.
    const Token* set_font_style = nullptr;
    while (true) {
      const Token& statement = Next();
      if (IsKeyword(statement, "BEGIN") || IsSymbol(statement, '{')) break;
      if (IsKeyword(statement, "STYLE")) {
        const Token& first = Peek();
        dialog.style = Style(0);
        set_font_style = (dialog.style & DS_SETFONT) ? &first : nullptr;
      } else if (IsKeyword(statement, "CAPTION")) {
        dialog.caption = ExpectString("the caption");
      } else if (IsKeyword(statement, "FONT")) {
        dialog.font_points = Number(1, 32767, "font size");
        ExpectSymbol(',');
        const Token& face = Peek();
        dialog.font_face = ExpectString("the font's name");
        if (dialog.font_face.empty()) Fail(face, "the font's name is empty");
        has_font = true;
      } else if (statement.kind == Token::Kind::Word && StyleNameValue(statement.text)) {
        // A style expression ends at the first token that is neither '|' nor '+', so in "STYLE
        // WS_POPUP WS_CAPTION" the second name arrives here as if it began a statement.
        Fail(statement, "expected '|' or '+' before '" + statement.text + "'");
      } else if (statement.kind == Token::Kind::Word) {
        Fail(statement, "unknown dialog statement '" + statement.text + "'");
      } else {
        Fail(statement, "expected BEGIN but found " + Describe(statement));
      }
    }
    // The dialog manager reads a face exactly when DS_SETFONT is set, so the two go together.
    if (has_font) {
      // Set after the loop, because a STYLE following the FONT would have overwritten it.
      dialog.style |= DS_SETFONT;
    } else if (set_font_style != nullptr) {
      Fail(*set_font_style, "DS_SETFONT without a FONT statement");
    }
    // The loop above ends right after taking BEGIN or '{', so that is the token just before the
    // current one.
    const int begin_line = tokens_[at_ - 1].line;
    while (true) {
      const Token& statement = Next();
      if (IsKeyword(statement, "END") || IsSymbol(statement, '}')) break;
      if (statement.kind == Token::Kind::End) {
        Fail(statement, "missing END of dialog '" + name + "' (its BEGIN is on line " +
                            std::to_string(begin_line) + ")");
      }
      dialog.controls.push_back(ControlStatement(statement));
    }
    return dialog;
  }

  // `keyword` has already been taken by the caller. CONTROL gives its class and a required style
  // before the rectangle; the text statements imply the class and take an optional style after the
  // rectangle.
  Control ControlStatement(const Token& keyword) {
    Control control;
    control.line = keyword.line;
    // Left empty for anything but a word, so a quoted "CONTROL" falls through to the error below.
    const std::string kind = keyword.kind == Token::Kind::Word ? Upper(keyword.text) : "";
    if (kind == "CONTROL") {
      control.text = ExpectString("the control's text");
      ExpectSymbol(',');
      control.id = Number(-32768, 32767, "control id");
      ExpectSymbol(',');
      const Token& class_token = Next();
      if (class_token.kind != Token::Kind::String && class_token.kind != Token::Kind::Word) {
        Fail(class_token, "expected the control's class but found " + Describe(class_token));
      }
      control.class_name = Upper(class_token.text);
      ExpectSymbol(',');
      control.style = Style(WS_CHILD | WS_VISIBLE);
      ExpectSymbol(',');
      Rectangle(control.x, control.y, control.cx, control.cy);
      return control;
    }
    uint32_t alignment = 0;
    if (kind == "LTEXT") {
      alignment = SS_LEFT;
    } else if (kind == "CTEXT") {
      alignment = SS_CENTER;
    } else if (kind == "RTEXT") {
      alignment = SS_RIGHT;
    } else {
      Fail(keyword, "expected a control or END but found " + Describe(keyword));
    }
    control.class_name = "STATIC";
    control.text = ExpectString("the control's text");
    ExpectSymbol(',');
    control.id = Number(-32768, 32767, "control id");
    ExpectSymbol(',');
    Rectangle(control.x, control.y, control.cx, control.cy);
    const uint32_t implicit = alignment | WS_GROUP | WS_CHILD | WS_VISIBLE;
    control.style = implicit;
    // Only a comma tells that a style follows; without one the next token belongs to the next
    // statement and must stay unread.
    if (IsSymbol(Peek(), ',')) {
      Next();
      control.style = Style(implicit);
    }
    return control;
  }

  // "x, y, cx, cy", each in signed 16 bits.
  void Rectangle(int16_t& x, int16_t& y, int16_t& cx, int16_t& cy) {
    x = Number(-32768, 32767, "x");
    ExpectSymbol(',');
    y = Number(-32768, 32767, "y");
    ExpectSymbol(',');
    cx = Number(-32768, 32767, "width");
    ExpectSymbol(',');
    cy = Number(-32768, 32767, "height");
  }

  int16_t Number(int16_t low, int16_t high, const std::string& what) {
    const Token& first = Peek();
    // Only the value counts here: a plain number has no implicit bits for a NOT to clear.
    const int64_t value = Expression(0).value;
    if (value < low || value > high) {
      Fail(first, what + " " + std::to_string(value) + " is out of range (" + std::to_string(low) +
                      " to " + std::to_string(high) + ")");
    }
    return static_cast<int16_t>(value);
  }

  // A 32-bit style: the expression's bits on top of `implicit`, less what a NOT clears.
  uint32_t Style(uint32_t implicit) {
    const Token& first = Peek();
    const Value style = Expression(0);
    // Negative numbers stand for their 32-bit patterns ("-1 | NOT WS_POPUP"), so what must
    // hold is that nothing but copies of the sign lie above bit 31.
    const int64_t above = style.value >> 32;
    // For example, 0x80000000 leaves 0 and -1 leaves -1, and both pass; 0x100000000 leaves 1 and
    // fails.
    if (above != 0 && above != -1) {
      Fail(first, "style " + std::to_string(style.value) + " does not fit in 32 bits");
    }
    // With WS_CHILD | WS_VISIBLE implicit (0x50000000), "NOT WS_VISIBLE" has value 0 and cleared
    // 0x10000000, which gives 0x40000000, a hidden child.
    return (implicit & ~static_cast<uint32_t>(style.cleared)) | static_cast<uint32_t>(style.value);
  }

  // term { ('|' | '+') term }, where a term may be "NOT operand": that clears the operand's
  // bits from what the expression has so far.
  Value Expression(int depth) {
    if (depth > kMaxNesting) Fail(Peek(), "expression nested too deeply");
    Value result;
    // Starting with '|' on a zero value makes the first term the value itself, negative or not.
    char op = '|';
    while (true) {
      const Token& start = Peek();
      if (IsKeyword(start, "NOT")) {
        Next();
        const int64_t operand = Operand(result, depth);
        // Terms apply strictly left to right, so "1 | NOT 1" gives 0 but "NOT 1 | 1" gives 1. The
        // operator written before a NOT makes no difference.
        result.value &= ~operand;
        result.cleared |= operand;
      } else {
        const int64_t operand = Operand(result, depth);
        // Both operators have the same precedence: "1 | 2 + 2" is (1 | 2) + 2 = 5. Unlike '|', '+'
        // carries when a bit is repeated.
        result.value = op == '|' ? result.value | operand : result.value + operand;
      }
      // Checked after every term rather than once at the end, so a long chain of additions cannot
      // build up to an overflow.
      if (result.value < -kValueLimit || result.value > kValueLimit) {
        Fail(start, "value out of range");
      }
      if (!IsSymbol(Peek(), '|') && !IsSymbol(Peek(), '+')) return result;
      op = Next().text[0];
    }
  }

  // A number, a built-in name or a parenthesised expression, after any unary minuses; the
  // bits NOTs clear inside parentheses are added to `outer`.
  int64_t Operand(Value& outer, int depth) {
    // Minuses cancel in pairs and apply to the whole operand: "--5" is 5 and "-(1 + 2)" is -3.
    bool negative = false;
    while (IsSymbol(Peek(), '-')) {
      Next();
      negative = !negative;
    }
    const Token& token = Next();
    int64_t value = 0;
    if (token.kind == Token::Kind::Number) {
      value = token.number;
    } else if (IsSymbol(token, '(')) {
      const Value inner = Expression(depth + 1);
      // Only the cleared set passes outward, not the clearing itself: "3 | (NOT 1)" keeps the
      // value 3 while bit 0 is still removed from a control's implicit bits.
      outer.cleared |= inner.cleared;
      ExpectSymbol(')');
      value = inner.value;
    } else if (token.kind == Token::Kind::Word) {
      const std::optional<uint32_t> named = StyleNameValue(token.text);
      if (!named) Fail(token, "unknown name '" + token.text + "'");
      // Widening from unsigned keeps a name with bit 31 set positive.
      value = *named;
    } else {
      Fail(token, "expected a number but found " + Describe(token));
    }
    return negative ? -value : value;
  }

  std::vector<Token> tokens_;
  // A reference, so the caller's string must outlive the parser.
  const std::string& path_;
  size_t at_ = 0;
  std::map<std::string, int> dialog_names_;
  std::map<std::string, int> icon_names_;
};

}  // namespace

// Icons come back with only their file names and numbers; LoadIcons must run before their images
// are used.
ResourceScript ParseResourceScript(std::string_view script, const std::string& path) {
  return Parser(TokenizeScript(script, path), path).Parse();
}

// Icon files are looked up from the script's folder, not the working directory: "b.ico" in
// "res/a.rc" is "res/b.ico". An absolute icon path replaces the folder.
std::filesystem::path IconPath(const ResourceScript& script, const Icon& icon) {
  return std::filesystem::path(script.path).parent_path() / icon.file;
}

// Stops at the first icon that fails. The icon reader knows nothing of the script, so its
// complaint is rethrown here at the line of the ICON statement.
void LoadIcons(ResourceScript& script) {
  for (Icon& icon : script.icons) {
    try {
      icon.image = ReadIconFile(IconPath(script, icon));
    } catch (const IconFileError& error) {
      throw CompileError(script.path, icon.line, "icon file '" + icon.file + "' " + error.what());
    }
  }
}

}  // namespace taglines::rc
