// Looking resources up by name, as Windows does: without regard to case.
#include "platform/windows/resources.h"

#include <algorithm>
#include <cctype>

namespace win {

const DialogTemplate* FindDialog(const ModuleResources& resources, std::string_view name) {
  const auto same = [](std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return std::toupper(static_cast<unsigned char>(x)) ==
             std::toupper(static_cast<unsigned char>(y));
    });
  };
  for (const DialogTemplate& dialog : resources.dialogs) {
    if (same(dialog.name, name)) return &dialog;
  }
  return nullptr;
}

}  // namespace win
