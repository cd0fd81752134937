// The conversions through glibc's iconv: an exact converter and a transliterating one for
// each code page, the latter run in the neutral transliteration locale (see neutral_locale.h).
#include <iconv.h>

#include <cerrno>
#include <string>

#include "platform/host/live/neutral_locale.h"
#include "tools/tagtool/system_text.h"
#include "tools/tagtool/tool_error.h"

namespace taglines::tagtool {

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// Converts `in` through `converter`, appending to `out`, until the input is used up (0) or
// iconv stops at a character it cannot take (its errno, with `in` starting at the character).
int Append(iconv_t converter, std::string_view& in, std::string& out) {
  char* source = const_cast<char*>(in.data());
  size_t left = in.size();
  int error;
  do {
    char buffer[1024];
    char* target = buffer;
    size_t room = sizeof buffer;
    error = iconv(converter, &source, &left, &target, &room) == static_cast<size_t>(-1) ? errno : 0;
    out.append(buffer, static_cast<size_t>(target - buffer));
  } while (error == E2BIG);
  in = std::string_view(source, left);
  if (error == 0) iconv(converter, nullptr, nullptr, nullptr, nullptr);  // shift state back
  return error;
}

iconv_t OpenTo(machine::CodePage page, const char* suffix) {
  const std::string number = std::to_string(machine::CodePageNumber(page));
  for (const char* prefix : {"CP", "IBM"}) {
    const iconv_t converter = iconv_open((prefix + number + suffix).c_str(), "UTF-8");
    if (converter != kNoConverter) return converter;
  }
  throw ToolError("the system's iconv has no code page " + number);
}

class IconvCodePage final : public SystemCodePage {
 public:
  explicit IconvCodePage(machine::CodePage page)
      : exact_(OpenTo(page, "")), nearest_(OpenTo(page, "//TRANSLIT")) {}
  ~IconvCodePage() override {
    iconv_close(exact_);
    iconv_close(nearest_);
  }
  IconvCodePage(const IconvCodePage&) = delete;
  IconvCodePage& operator=(const IconvCodePage&) = delete;

  bool AppendExact(std::string_view& in, std::string& out) override {
    return Append(exact_, in, out) == 0;
  }

  bool AppendTransliterated(std::string_view character, std::string& out) override {
    const InLocale in_locale(NeutralTransliterationLocale());
    std::string nearest;
    // For a character without a rule glibc writes the locale's default_missing, '?'; so a lone
    // '?' is counted as unknown (a full-width question mark with it, which is harmless).
    if (Append(nearest_, character, nearest) != 0 || nearest == "?") return false;
    out += nearest;
    return true;
  }

 private:
  iconv_t exact_;
  iconv_t nearest_;
};

class IconvDecoder final : public SystemDecoder {
 public:
  explicit IconvDecoder(const std::string& encoding)
      : converter_(iconv_open("UTF-8", encoding.c_str())) {
    if (converter_ == kNoConverter) {
      throw ToolError("unknown encoding '" + encoding + "' (iconv --list names them)");
    }
  }
  ~IconvDecoder() override { iconv_close(converter_); }
  IconvDecoder(const IconvDecoder&) = delete;
  IconvDecoder& operator=(const IconvDecoder&) = delete;

  Stop Decode(const char*& in, size_t& left, char*& out, size_t& room) override {
    char* source = const_cast<char*>(in);
    const bool stopped = iconv(converter_, &source, &left, &out, &room) == static_cast<size_t>(-1);
    const int error = errno;
    in = source;
    if (stopped && error == EILSEQ) return Stop::Invalid;
    if (stopped && error == E2BIG) return Stop::Full;
    return Stop::Done;
  }

  void Finish(char*& out, size_t& room) override {
    iconv(converter_, nullptr, nullptr, &out, &room);  // back to the shift state
  }

 private:
  iconv_t converter_;
};

}  // namespace

std::unique_ptr<SystemCodePage> SystemCodePage::Open(machine::CodePage page) {
  return std::make_unique<IconvCodePage>(page);
}

std::unique_ptr<SystemDecoder> SystemDecoder::Open(const std::string& encoding) {
  return std::make_unique<IconvDecoder>(encoding);
}

}  // namespace taglines::tagtool
