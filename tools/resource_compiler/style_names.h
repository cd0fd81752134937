// The names a resource script may use in expressions: the window, dialog and static-control
// style names of the program-facing header, taken from the same list so the two never differ.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/windows/window_constants.h"

namespace taglines::rc {

// The same names as constants, for the bits the compiler adds by itself.
namespace style {
#define TAGLINES_RC_STYLE_CONSTANT(name, value) inline constexpr uint32_t name = value;
TAGLINES_WINDOW_STYLE_NAMES(TAGLINES_RC_STYLE_CONSTANT)
#undef TAGLINES_RC_STYLE_CONSTANT
}  // namespace style

// The value of the built-in name `name` (spelt exactly, as the C++ constant is), if there is one.
std::optional<uint32_t> StyleNameValue(std::string_view name);

}  // namespace taglines::rc
