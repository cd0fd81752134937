// What a module-definition file says of the program: its module name, description, the kind
// of executable, and its memory settings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace taglines::rc {

struct ModuleDefinition {
  std::string name;
  std::string description;
  std::string exe_type;  // the text after EXETYPE as written, such as "WINDOWS 3.0"
  bool protected_mode_only = false;
  bool data_per_instance = false;
  uint32_t heap_bytes = 0;
  uint32_t stack_bytes = 0;
};

// The settings in `text`, the contents of the file `path`; throws CompileError at the line
// of the first problem, or at line 1 when there is no NAME.
ModuleDefinition ParseModuleDefinition(std::string_view text, const std::string& path);

}  // namespace taglines::rc
