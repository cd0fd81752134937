// The process's one emulated machine, its settings and the input a host feeds it.
#include "platform/machine/machine.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/machine/printable.h"

namespace machine {
namespace {

struct AdapterName {
  const char* name;
  Adapter adapter;
};
constexpr AdapterName kAdapterNames[] = {
    {"vga", Adapter::Vga},         {"cga", Adapter::Cga},           {"mcga", Adapter::Mcga},
    {"ega", Adapter::Ega},         {"ega64", Adapter::Ega64},       {"egamono", Adapter::EgaMono},
    {"ibm8514", Adapter::Ibm8514}, {"hercmono", Adapter::HercMono}, {"att400", Adapter::Att400},
    {"pc3270", Adapter::Pc3270},   {"none", Adapter::None},
};

// Writes `text` as one line on standard error, as the running program's: the user knows the
// program, not the machine under it.
void Say(const std::string& text) {
  const std::string& name = TheMachine().program_name;
  std::fprintf(stderr, "%s%s%s\n", name.c_str(), name.empty() ? "" : ": ", text.c_str());
}

// The value is shown escaped: it comes from whoever set the environment, and raw it could
// drive the terminal the warning is written to.
void Complain(const char* variable, const char* value, const char* expected) {
  Say(std::string(variable) + "=" + Printable(value) + " is not " + expected +
      "; using the default");
}

// A whole number 1..limit, or 0.
unsigned WholeNumber(const char* text, unsigned limit) {
  char* end = nullptr;
  const unsigned long value = std::strtoul(text, &end, 10);
  if (end == text || *end != '\0' || value == 0 || value > limit) return 0;
  return static_cast<unsigned>(value);
}

}  // namespace

// Read with from_chars rather than sscanf: the C library's scanf brings its whole
// floating-point reader with it, and on the web it is compiled as the page starts.
std::optional<uint16_t> WindowsVersionWord(std::string_view text) {
  const size_t dot = text.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const auto part = [](std::string_view digits) -> std::optional<uint16_t> {
    uint16_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    if (digits.empty() || error != std::errc{} || stop != end || value > 0xFF) return std::nullopt;
    return value;
  };
  const std::optional<uint16_t> major = part(text.substr(0, dot));
  const std::optional<uint16_t> minor = part(text.substr(dot + 1));
  if (!major || !minor) return std::nullopt;
  return static_cast<uint16_t>(*minor << 8 | *major);
}

Machine& TheMachine() {
  static Machine the_machine;
  return the_machine;
}

Host& CurrentHost() {
  Host* host = TheMachine().host;
  if (host == nullptr) {
    Say("the machine was used before a host was installed");
    std::abort();
  }
  return *host;
}

std::string_view EnvironmentLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

CodePage CodePageFromEnvironment() {
  const CodePage of_locale = CodePageForLocale(EnvironmentLocaleName());
  const char* value = std::getenv("TAGLINES_CODEPAGE");
  if (value == nullptr) return of_locale;
  if (const std::optional<CodePage> page = CodePageNumbered(value)) return *page;
  Complain("TAGLINES_CODEPAGE", value, "one of 437, 737, 850, 852, 855, 857, 866, 1125");
  return of_locale;
}

WindowsText WindowsTextFromEnvironment() {
  const char* value = std::getenv("TAGLINES_WINTEXT");
  if (value == nullptr) return WindowsText::Ansi;
  if (std::string_view(value) == "oem") return WindowsText::Oem;
  if (std::string_view(value) != "ansi") Complain("TAGLINES_WINTEXT", value, "ansi or oem");
  return WindowsText::Ansi;
}

void ReadSettingsFromEnvironment(MachineSettings& settings) {
  if (const char* value = std::getenv("TAGLINES_ADAPTER")) {
    const auto* found =
        std::find_if(std::begin(kAdapterNames), std::end(kAdapterNames),
                     [value](const AdapterName& a) { return std::strcmp(a.name, value) == 0; });
    if (found != std::end(kAdapterNames)) {
      settings.adapter = found->adapter;
    } else {
      Complain("TAGLINES_ADAPTER", value,
               "one of vga, cga, mcga, ega, ega64, egamono, ibm8514, hercmono, att400, pc3270, "
               "none");
    }
  }
  if (const char* value = std::getenv("TAGLINES_MOUSE")) {
    if (std::string_view(value) == "0" || std::string_view(value) == "1") {
      settings.mouse_installed = value[0] == '1';
    } else {
      Complain("TAGLINES_MOUSE", value, "0 or 1");
    }
  }
  if (const char* value = std::getenv("TAGLINES_SCALE")) {
    if (const unsigned scale = WholeNumber(value, 16)) {
      settings.window_scale = scale;
    } else {
      Complain("TAGLINES_SCALE", value, "a whole number from 1 to 16");
    }
  }
  if (const char* value = std::getenv("TAGLINES_WINVER")) {
    if (const std::optional<uint16_t> version = WindowsVersionWord(value)) {
      settings.windows_version = *version;
    } else {
      Complain("TAGLINES_WINVER", value, "a version such as 3.0 or 3.10");
    }
  }
  settings.code_page = CodePageFromEnvironment();
  settings.windows_text = WindowsTextFromEnvironment();
}

void PressKey(uint16_t bios_word) {
  if (bios_word == 0) return;
  if (InputListener* listener = TheMachine().input_listener;
      listener != nullptr && listener->KeyPressed(bios_word)) {
    return;
  }
  Keyboard& keyboard = TheMachine().keyboard;
  if (keyboard.buffer.size() >= kKeyboardBufferSize) {
    CurrentHost().Beep();
    return;
  }
  keyboard.buffer.push_back(bios_word);
}

void MoveMouse(int x, int y) {
  Mouse& mouse = TheMachine().mouse;
  mouse.x = static_cast<int16_t>(std::clamp<int>(x, mouse.min_x, mouse.max_x));
  mouse.y = static_cast<int16_t>(std::clamp<int>(y, mouse.min_y, mouse.max_y));
}

void SetMouseButtons(uint16_t buttons) {
  Mouse& mouse = TheMachine().mouse;
  const uint16_t before = mouse.buttons;
  mouse.buttons = buttons & 7u;
  if (InputListener* listener = TheMachine().input_listener;
      listener != nullptr && before != mouse.buttons) {
    listener->ButtonsChanged(before, mouse.buttons, mouse.x, mouse.y);
  }
}

}  // namespace machine
