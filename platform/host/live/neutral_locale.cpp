// C.UTF-8 looked up under both of the names glibc installs it by.
#include "platform/host/live/neutral_locale.h"

#include <initializer_list>

namespace taglines {

locale_t NeutralTransliterationLocale() {
  static const locale_t locale = [] {
    for (const char* name : {"C.UTF-8", "C.utf8"}) {
      if (const locale_t found = newlocale(LC_CTYPE_MASK, name, locale_t{}); found != locale_t{}) {
        return found;
      }
    }
    return locale_t{};
  }();
  return locale;
}

}  // namespace taglines
