// The C++ the resource compiler writes. Everything but the global is in an anonymous
// namespace with arrays named by position, so script names never need to be identifiers;
// strings are sized string_views so that a NUL byte in a caption survives.
#include "tools/resource_compiler/resource_writer.h"

#include <cctype>
#include <cstdint>
#include <filesystem>

namespace taglines::rc {
namespace {

std::string View(std::string_view bytes) {
  return "std::string_view(" + CppStringLiteral(bytes) + ", " + std::to_string(bytes.size()) + ")";
}

std::string Hex(uint32_t value, int digits = 8) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = "0x";
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
    text += kDigits[(value >> shift) & 0xF];
  return text + "u";
}

// A file name fit for a // comment: no line breaks, and no backslash to splice lines.
std::string CommentSafe(const std::string& path) {
  std::string name = std::filesystem::path(path).filename().string();
  for (char& c : name) {
    if (!std::isprint(static_cast<unsigned char>(c)) || c == '\\') c = '?';
  }
  return name;
}

void WriteControls(std::string& out, const Dialog& dialog, size_t index) {
  if (dialog.controls.empty()) return;
  out += "constexpr win::ControlTemplate kDialog" + std::to_string(index) + "Controls[] = {\n";
  for (const Control& control : dialog.controls) {
    out += "    {.class_name = " + View(control.class_name) + ",\n";
    out += "     .text = " + View(control.text) + ",\n";
    out += "     .id = " + std::to_string(control.id) + ",\n";
    out += "     .x = " + std::to_string(control.x) + ", .y = " + std::to_string(control.y) +
           ", .cx = " + std::to_string(control.cx) + ", .cy = " + std::to_string(control.cy) +
           ",\n";
    out += "     .style = " + Hex(control.style) + "},\n";
  }
  out += "};\n\n";
}

void WriteDialogs(std::string& out, const ResourceScript& script) {
  if (script.dialogs.empty()) return;
  for (size_t i = 0; i < script.dialogs.size(); ++i) WriteControls(out, script.dialogs[i], i);
  out += "constexpr win::DialogTemplate kDialogs[] = {\n";
  for (size_t i = 0; i < script.dialogs.size(); ++i) {
    const Dialog& dialog = script.dialogs[i];
    out += "    {.name = " + View(dialog.name) + ",\n";
    out += "     .x = " + std::to_string(dialog.x) + ", .y = " + std::to_string(dialog.y) +
           ", .cx = " + std::to_string(dialog.cx) + ", .cy = " + std::to_string(dialog.cy) + ",\n";
    out += "     .style = " + Hex(dialog.style) + ",\n";
    out += "     .caption = " + View(dialog.caption) + ",\n";
    out += "     .font_face = " + View(dialog.font_face) + ",\n";
    out += "     .font_points = " + std::to_string(dialog.font_points) + ",\n";
    out += "     .controls = ";
    out += dialog.controls.empty() ? std::string("{}") : "kDialog" + std::to_string(i) + "Controls";
    out += "},\n";
  }
  out += "};\n\n";
}

// The initializer of `image` after `declaration` ("constexpr win::IconImage kIcon0Image"),
// one row of the image per line, so that the source shows the picture's shape.
void WriteIconImage(std::string& out, const win::IconImage& image, const std::string& declaration) {
  constexpr size_t kSize = win::IconImage::kSize;
  out += declaration + " = {\n";
  out += "    .palette = {{";
  for (size_t i = 0; i < image.palette.size(); ++i) {
    if (i % 4 == 0) out += "\n        ";
    out += Hex(image.palette[i], 6) + ",";
    out += i % 4 == 3 ? "" : " ";
  }
  out += "\n    }},\n    .pixels = {{\n";
  for (size_t row = 0; row < kSize; ++row) {
    out += "        ";
    for (size_t column = 0; column < kSize; ++column) {
      out += std::to_string(image.pixels[row * kSize + column]) + ",";
    }
    out += "\n";
  }
  out += "    }},\n    .transparent = {{\n";
  for (size_t row = 0; row < kSize; ++row) {
    out += "        ";
    for (size_t column = 0; column < kSize; ++column) {
      out += image.transparent[row * kSize + column] ? "true," : "false,";
    }
    out += "\n";
  }
  out += "    }},\n};\n\n";
}

void WriteIcons(std::string& out, const ResourceScript& script) {
  if (script.icons.empty()) return;
  for (size_t i = 0; i < script.icons.size(); ++i) {
    WriteIconImage(out, script.icons[i].image,
                   "constexpr win::IconImage kIcon" + std::to_string(i) + "Image");
  }
  out += "constexpr win::IconGroup kIcons[] = {\n";
  for (size_t i = 0; i < script.icons.size(); ++i) {
    const Icon& icon = script.icons[i];
    out += "    {.name = " + View(icon.name) +
           ", .image_number = " + std::to_string(icon.image_number) + ", .image = &kIcon" +
           std::to_string(i) + "Image},\n";
  }
  out += "};\n\n";
}

}  // namespace

bool IsIdentifier(std::string_view name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  for (const char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

// Octal escapes always take three digits, so a digit after one never joins it (as it would
// after a \x escape, which swallows every hex digit that follows).
std::string CppStringLiteral(std::string_view bytes) {
  static constexpr char kOctal[] = "01234567";
  std::string literal = "\"";
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      literal += '\\';
      literal += c;
    } else if (byte >= 0x20 && byte < 0x7F && c != '?') {
      literal += c;
    } else {
      // '?' too: two of them could start a trigraph for an older compiler.
      literal += '\\';
      literal += kOctal[byte >> 6];
      literal += kOctal[(byte >> 3) & 7];
      literal += kOctal[byte & 7];
    }
  }
  return literal + "\"";
}

std::string WriteResources(const ResourceScript& script, const ModuleDefinition& module,
                           std::string_view symbol) {
  std::string out;
  out += "// The resources of " + CommentSafe(script.path) + " and the module settings of the\n";
  out += "// module-definition file, compiled by taglines_rc. Generated: do not edit.\n";
  out += "#include <span>\n#include <string_view>\n\n";
  out += "#include \"platform/windows/resources.h\"\n\n";
  out += "namespace {\n\n";
  WriteDialogs(out, script);
  WriteIcons(out, script);
  out += "}  // namespace\n\n";

  const std::string name(symbol);
  out += "extern const win::ModuleResources " + name + ";\n";
  out += "const win::ModuleResources " + name + " = {\n";
  out += "    .module = {.name = " + View(module.name) + ",\n";
  out += "               .description = " + View(module.description) + ",\n";
  out += "               .exe_type = " + View(module.exe_type) + ",\n";
  out += std::string("               .protected_mode_only = ") +
         (module.protected_mode_only ? "true" : "false") + ",\n";
  out += std::string("               .data_per_instance = ") +
         (module.data_per_instance ? "true" : "false") + ",\n";
  out += "               .heap_bytes = " + std::to_string(module.heap_bytes) + "u" + ",\n";
  out += "               .stack_bytes = " + std::to_string(module.stack_bytes) + "u" + "},\n";
  out += std::string("    .dialogs = ") + (script.dialogs.empty() ? "{}" : "kDialogs") + ",\n";
  out += std::string("    .icons = ") + (script.icons.empty() ? "{}" : "kIcons") + ",\n";
  out += "};\n";
  return out;
}

std::string WriteIcon(const machine::IconImage& image, const std::string& icon_path,
                      std::string_view symbol) {
  std::string out;
  out += "// The icon image of " + CommentSafe(icon_path) + ", compiled by taglines_rc.\n";
  out += "// Generated: do not edit.\n";
  out += "#include \"platform/machine/icon_image.h\"\n\n";
  const std::string name(symbol);
  out += "extern const machine::IconImage " + name + ";\n";
  WriteIconImage(out, image, "const machine::IconImage " + name);
  return out;
}

}  // namespace taglines::rc
