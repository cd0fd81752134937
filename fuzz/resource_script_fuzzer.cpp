// Feeds arbitrary bytes to the resource compiler: as a whole resource script, spliced into a
// good script (so that mutations reach deep into dialogs and expressions), as a
// module-definition file, and as an icon file; the first byte chooses. Icon files named by a
// script are never read. Besides not crashing, it checks that an error names a line of the
// input, that a decoded icon uses only its 16 colours, and that every string of a compiled
// script comes out of the writer as a C++ literal of exactly its bytes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "tools/resource_compiler/compile_error.h"
#include "tools/resource_compiler/icon_file.h"
#include "tools/resource_compiler/module_definition.h"
#include "tools/resource_compiler/resource_script.h"
#include "tools/resource_compiler/resource_writer.h"
#include "tools/resource_compiler/style_names.h"

namespace {

using taglines::fuzz::Check;
namespace rc = taglines::rc;

constexpr std::string_view kGoodScript =
    "#include \"windows.h\"\n"
    "TAGDIALOG DIALOG 18, 18, 150, 43\n"
    "STYLE WS_POPUP | WS_DLGFRAME | DS_MODALFRAME | NOT WS_VISIBLE\n"
    "CAPTION \"Thought \"\"for\"\" the day\\x41\\0...\"\n"
    "FONT 10, \"MS SANS SERIF\"\n"
    "BEGIN\n"
    "  CONTROL \"\", -1, \"STATIC\", SS_GRAYFRAME | (WS_CHILD + 0x10L), 4, 4, 142, 35\n"
    "  LTEXT \"text\", 100, 10, 12, 130, 19, SS_NOPREFIX\n"
    "END\n"
    "ICON_1 ICON \"saylet.ico\"\n";

int LineCount(std::string_view text) {
  int lines = 1;
  for (const char c : text) lines += c == '\n';
  return lines;
}

// The bytes of a literal the writer made, read back; nullopt when it is not in the writer's
// form (printable characters but '?', and backslash escapes of '"', '\' and three octal digits).
std::optional<std::string> ReadLiteral(std::string_view literal) {
  if (literal.size() < 2 || literal.front() != '"' || literal.back() != '"') return std::nullopt;
  literal = literal.substr(1, literal.size() - 2);
  std::string bytes;
  for (size_t at = 0; at < literal.size(); ++at) {
    const char c = literal[at];
    if (c == '"' || c == '?' || c < 0x20 || c > 0x7E) return std::nullopt;
    if (c != '\\') {
      bytes += c;
      continue;
    }
    if (++at >= literal.size()) return std::nullopt;
    if (literal[at] == '"' || literal[at] == '\\') {
      bytes += literal[at];
      continue;
    }
    if (at + 3 > literal.size()) return std::nullopt;
    int value = 0;
    for (size_t i = at; i < at + 3; ++i) {
      if (literal[i] < '0' || literal[i] > '7') return std::nullopt;
      value = value * 8 + (literal[i] - '0');
    }
    if (value > 0xFF) return std::nullopt;
    bytes += static_cast<char>(value);
    at += 2;
  }
  return bytes;
}

void CheckLiteral(std::string_view bytes) {
  const std::optional<std::string> read = ReadLiteral(rc::CppStringLiteral(bytes));
  Check(read.has_value() && *read == bytes);
}

void CompileScript(std::string_view script) {
  rc::ResourceScript compiled;
  try {
    compiled = rc::ParseResourceScript(script, "fuzz.rc");
  } catch (const rc::CompileError& error) {
    Check(error.path() == "fuzz.rc");
    Check(error.line() >= 1 && error.line() <= LineCount(script));
    return;
  }
  for (const rc::Dialog& dialog : compiled.dialogs) {
    CheckLiteral(dialog.name);
    CheckLiteral(dialog.caption);
    CheckLiteral(dialog.font_face);
    Check(dialog.font_face.empty() == ((dialog.style & rc::style::DS_SETFONT) == 0));
    for (const rc::Control& control : dialog.controls) {
      CheckLiteral(control.class_name);
      CheckLiteral(control.text);
    }
  }
  for (size_t i = 0; i < compiled.icons.size(); ++i) {
    Check(compiled.icons[i].image_number == static_cast<int16_t>(i + 1));
  }
  const std::string source = rc::WriteResources(compiled, rc::ModuleDefinition{}, "Fuzzed");
  Check(source.find("const win::ModuleResources Fuzzed = {") != std::string::npos);
}

void CompileModule(std::string_view text) {
  try {
    const rc::ModuleDefinition module = rc::ParseModuleDefinition(text, "fuzz.def");
    Check(!module.name.empty());
    CheckLiteral(module.description);
    CheckLiteral(module.exe_type);
  } catch (const rc::CompileError& error) {
    Check(error.line() >= 1 && error.line() <= LineCount(text));
  }
}

void DecodeIconFile(std::span<const uint8_t> bytes) {
  try {
    const win::IconImage image = rc::DecodeIcon(bytes);
    for (const uint8_t pixel : image.pixels) Check(pixel < 16);
  } catch (const rc::IconFileError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 4) {
    case 0:
      CompileScript(rest);
      break;
    case 1: {
      // The second byte picks where in the good script the rest goes, in place of as many
      // of its bytes as the third says.
      if (rest.size() < 2) return 0;
      const size_t at = static_cast<uint8_t>(rest[0]) % (kGoodScript.size() + 1);
      const size_t replaced = static_cast<uint8_t>(rest[1]) % 16;
      std::string script(kGoodScript);
      script.replace(at, replaced, rest.substr(2));
      CompileScript(script);
      break;
    }
    case 2:
      CompileModule(rest);
      break;
    default:
      DecodeIconFile({data + 1, size - 1});
      break;
  }
  return 0;
}
