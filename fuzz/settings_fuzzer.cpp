// Feeds arbitrary bytes to the desktop settings reader as "GUI.INI", with and without a
// mouse, and checks the outcome (accepted or refused, the window colour, the pointer choice)
// against a plain reading of the same bytes. The leading bytes also go to the whole-number
// conversion, checked against a reading built on the C library.

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/plain_number.h"
#include "platform/graphics/graphics.h"
#include "platform/host/sim/sim_host.h"
#include "platform/machine/machine.h"
#include "platform/runtime/val.h"
#include "programs/toolkit/toolkit.h"

namespace {

using taglines::fuzz::Check;
using taglines::fuzz::PlainNumber;

// The first 29 lines of `bytes` as the reader sees them: cut at 255 characters, trailing
// spaces gone (the first character kept); empty past the end of the file, which is at its
// first Ctrl-Z. The views point into `bytes`.
std::vector<std::string_view> PlainLines(const uint8_t* bytes, size_t size) {
  const char* at = reinterpret_cast<const char*>(bytes);
  const auto* ctrl_z = static_cast<const char*>(std::memchr(at, 0x1A, size));
  const char* const end = ctrl_z != nullptr ? ctrl_z : at + size;
  std::vector<std::string_view> lines;
  lines.reserve(29);
  while (lines.size() < 29) {
    const auto* cr = static_cast<const char*>(std::memchr(at, '\r', size_t(end - at)));
    const char* const line_end = cr != nullptr ? cr : end;
    std::string_view line(at, std::min<size_t>(size_t(line_end - at), 255));
    at = line_end;
    if (at < end) ++at;  // the CR
    if (at < end && *at == '\n') ++at;
    while (line.size() > 1 && line.back() == ' ') line.remove_suffix(1);
    lines.push_back(line);
  }
  return lines;
}

struct Expected {
  bool accepted = false;
  machine::DacColour colour{};
  bool driver_pointer = false;
};

Expected PlainSettings(const std::vector<std::string_view>& lines, bool mouse) {
  const auto number = [&](int line, size_t skipped) -> std::optional<int32_t> {
    const std::string_view text = lines[static_cast<size_t>(line - 1)];
    if (text.size() <= skipped) return std::nullopt;
    return PlainNumber(text.substr(skipped));
  };
  Expected expected;
  if (lines[0] != "[The Vamel Desktop]" || lines[1] != "Version: 2.00") return expected;
  const auto red = number(5, 4), green = number(6, 6), blue = number(7, 5);
  if (!red || !green || !blue) return expected;
  if (!number(10, 11) || !number(11, 10) || !number(14, 8)) return expected;
  const std::string_view choice = lines[17];
  if (choice.size() < 7 || choice[6] < '1' || choice[6] > '4') return expected;
  expected.accepted = true;
  expected.colour = {static_cast<uint8_t>(*red & 63), static_cast<uint8_t>(*green & 63),
                     static_cast<uint8_t>(*blue & 63)};
  expected.driver_pointer = mouse && lines[22].size() >= 15 && lines[22][14] == 'D';
  return expected;
}

void CheckNumberConversion(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size < 40 ? size : 40);
  for (size_t length = 0; length <= bytes.size(); ++length) {
    const std::string_view text = bytes.substr(0, length);
    int32_t value = 12345;
    const bool read = ValLongInt(text, value);
    const std::optional<int32_t> plain = PlainNumber(text);
    Check(read == plain.has_value());
    Check(value == (read ? *plain : 12345));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  taglines::fuzz::ServeAsFile("GUI.INI", data, size);
  CheckNumberConversion(data, size);

  const std::vector<std::string_view> lines = PlainLines(data, size);
  for (const bool mouse : {false, true}) {
    const Expected expected = PlainSettings(lines, mouse);
    taglines::fuzz::QuickHost host;
    RegisterBGIdriver(&EGAVGADriver);
    int16_t driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    Check(GraphResult() == grOk);
    MousePresent = mouse;
    UseDriverCursor = !mouse;  // the reader must set it either way when it accepts the file
    int exit_code = 0;
    try {
      ReadDesktopSettings();
    } catch (const taglines::sim::ProgramEnded& ended) {
      exit_code = ended.exit_code;
    }
    const machine::Machine& pc = machine::TheMachine();
    Check(exit_code == (expected.accepted ? 0 : 1));
    if (expected.accepted) {
      const machine::DacColour& shown = pc.vga.dac[7];
      Check(shown.red == expected.colour.red && shown.green == expected.colour.green &&
            shown.blue == expected.colour.blue);
      Check(pc.vga.palette[7] == 7);
      Check(UseDriverCursor == expected.driver_pointer);
    } else {
      Check(pc.text.mode == machine::kMode80ColumnColourText);
    }
    CloseGraph();
    MousePresent = false;
    UseDriverCursor = false;
  }
  return 0;
}
