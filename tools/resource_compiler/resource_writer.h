// Turning compiled resources into C++ source: constant arrays of the templates, icon images
// and module settings of platform/windows/resources.h, and one global that ties them up; or
// one icon image alone, for a program that has an icon and no other resources.
#pragma once

#include <string>
#include <string_view>

#include "platform/windows/resources.h"
#include "tools/resource_compiler/module_definition.h"
#include "tools/resource_compiler/resource_script.h"

namespace taglines::rc {

// Whether `name` can name the generated global: a C++ identifier.
bool IsIdentifier(std::string_view name);

// A C++ string literal holding exactly the bytes `bytes`.
std::string CppStringLiteral(std::string_view bytes);

// The C++ source that defines `const win::ModuleResources <symbol>` from `script` (icons
// loaded) and `module`; `symbol` must be an identifier.
std::string WriteResources(const ResourceScript& script, const ModuleDefinition& module,
                           std::string_view symbol);

// The C++ source that defines `const machine::IconImage <symbol>` as `image`, the icon read
// from the file `icon_path`; `symbol` must be an identifier.
std::string WriteIcon(const machine::IconImage& image, const std::string& icon_path,
                      std::string_view symbol);

}  // namespace taglines::rc
