// A program's compiled resources, as the project's resource compiler writes them from a
// resource script and a module-definition file: dialog templates, icons and the module's
// settings. The dialog manager finds templates here by name.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/machine/icon_image.h"

namespace win {

// One control of a dialog template; position and size in dialog units.
struct ControlTemplate {
  std::string_view class_name;  // "STATIC", "BUTTON", ... as the script spells it
  std::string_view text;
  int16_t id;
  int16_t x, y, cx, cy;
  uint32_t style;
};

// A dialog template; position and size of its client area in dialog units.
struct DialogTemplate {
  std::string_view name;  // upper case, as resource names are compared
  int16_t x, y, cx, cy;
  uint32_t style;
  std::string_view caption;
  std::string_view font_face;  // empty without DS_SETFONT
  int16_t font_points;
  std::span<const ControlTemplate> controls;
};

// An icon resource's image: the machine's own icon picture, which DOS programs carry too.
using IconImage = machine::IconImage;

struct IconGroup {
  std::string_view name;  // upper case
  int16_t image_number;
  const IconImage* image;
};

// What the module-definition file says of the program.
struct ModuleSettings {
  std::string_view name;         // NAME
  std::string_view description;  // DESCRIPTION
  std::string_view exe_type;     // EXETYPE, such as "WINDOWS 3.0"
  bool protected_mode_only;      // PROTMODE
  bool data_per_instance;        // DATA ... MULTIPLE
  uint32_t heap_bytes;           // HEAPSIZE
  uint32_t stack_bytes;          // STACKSIZE
};

struct ModuleResources {
  ModuleSettings module;
  std::span<const DialogTemplate> dialogs;
  std::span<const IconGroup> icons;
};

// The dialog template `name` (compared without regard to case); nullptr when there is none.
const DialogTemplate* FindDialog(const ModuleResources& resources, std::string_view name);

}  // namespace win
