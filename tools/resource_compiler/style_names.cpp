// The table of built-in names, expanded from the style list of the program-facing header.
#include "tools/resource_compiler/style_names.h"

namespace taglines::rc {
namespace {

struct StyleName {
  std::string_view name;
  uint32_t value;
};

constexpr StyleName kStyleNames[] = {
#define TAGLINES_RC_STYLE_NAME(name, value) {#name, value},
    TAGLINES_WINDOW_STYLE_NAMES(TAGLINES_RC_STYLE_NAME)
#undef TAGLINES_RC_STYLE_NAME
};

}  // namespace

std::optional<uint32_t> StyleNameValue(std::string_view name) {
  for (const StyleName& entry : kStyleNames) {
    if (entry.name == name) return entry.value;
  }
  return std::nullopt;
}

}  // namespace taglines::rc
