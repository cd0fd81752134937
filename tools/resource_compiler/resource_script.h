// What a resource script declares (dialog templates with their controls, and icons), and
// the parser that reads it. Names are kept upper case, as resource names are compared
// without regard to case; numbers have been range-checked for the fields they fill.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windows/resources.h"

namespace taglines::rc {

struct Control {
  std::string class_name;  // upper case
  std::string text;
  int16_t id = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  uint32_t style = 0;
  int line = 0;
};

struct Dialog {
  std::string name;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  uint32_t style = 0;
  std::string caption;
  std::string font_face;  // empty without a FONT statement
  int16_t font_points = 0;
  std::vector<Control> controls;
  int line = 0;
};

struct Icon {
  std::string name;
  std::string file;  // as the script names it, relative to the script's folder
  int16_t image_number = 0;
  win::IconImage image{};  // filled by LoadIcons
  int line = 0;
};

struct ResourceScript {
  std::string path;  // the script's path, for messages and to find its icon files
  std::vector<Dialog> dialogs;
  std::vector<Icon> icons;
};

// The resources `script` (the text of the file `path`) declares, icon images not yet read;
// throws CompileError at the line of the first problem.
ResourceScript ParseResourceScript(std::string_view script, const std::string& path);

// Where the icon file `icon` of `script` is.
std::filesystem::path IconPath(const ResourceScript& script, const Icon& icon);

// Reads every icon's image from its file; throws CompileError at the line of the ICON
// statement whose file is missing or unusable.
void LoadIcons(ResourceScript& script);

}  // namespace taglines::rc
