// The locale that conversions with transliteration run in. glibc's iconv looks up its
// transliteration table in the calling thread's LC_CTYPE locale at conversion time, and the plain
// C locale's table is small (no "a" for "ã", no "L" for "Ł"); C.UTF-8's is glibc's full neutral
// one, the same on every machine, unlike a user's own locale, whose language changes results.
#pragma once

#include <locale.h>

namespace taglines {

// C.UTF-8 for LC_CTYPE, or none (locale_t{}) where it is not installed; made once per process.
locale_t NeutralTransliterationLocale();

// Makes `locale` the calling thread's for its lifetime (other threads keep theirs); none leaves
// the thread's locale as it is.
class InLocale {
 public:
  explicit InLocale(locale_t locale) : previous_(locale ? uselocale(locale) : locale_t{}) {}
  ~InLocale() {
    if (previous_) uselocale(previous_);
  }
  InLocale(const InLocale&) = delete;
  InLocale& operator=(const InLocale&) = delete;

 private:
  locale_t previous_;
};

}  // namespace taglines
