// The machine's set-up, clock and text on the page.
#include "platform/host/web/web_machine.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

#include "platform/dos/dos_served_files.h"
#include "platform/host/live/live_machine.h"
#include "platform/host/web/web_page.h"
#include "platform/machine/code_page.h"

namespace taglines::web {

namespace {

constexpr uint8_t kLineFeed = 0x0A;
constexpr uint8_t kCarriageReturn = 0x0D;

// "HH:MM:SS" as milliseconds since midnight; nothing for any other text.
std::optional<uint32_t> TimeOfDay(std::string_view text) {
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
  uint32_t parts[3] = {};
  constexpr uint32_t kLimits[3] = {24, 60, 60};
  for (size_t i = 0; i < 3; ++i) {
    const char* begin = text.data() + i * 3;
    const auto [end, error] = std::from_chars(begin, begin + 2, parts[i]);
    if (error != std::errc() || end != begin + 2 || parts[i] >= kLimits[i]) return std::nullopt;
  }
  return ((parts[0] * 60 + parts[1]) * 60 + parts[2]) * 1000;
}

}  // namespace

void PrepareWebMachine(int argc, char** argv, const ProgramInfo& info) {
  machine::Machine& pc = machine::TheMachine();
  pc.program_name = info.name;
  machine::ReadSettingsFromEnvironment(pc.settings);
  pc.command_tail = CommandTail(argc, argv);
  machine::ServeDosFile(info.data_file, PageCollection());
}

WebClock::WebClock() {
  if (const char* value = std::getenv("TAGLINES_CLOCK")) stopped_ms_ = TimeOfDay(value);
}

machine::LocalTime WebClock::Now() const {
  machine::LocalTime now = PageLocalTime();
  if (stopped_ms_) now.milliseconds_since_midnight = *stopped_ms_;
  return now;
}

uint64_t WebClock::Milliseconds() {
  return static_cast<uint64_t>(PageMilliseconds());
}

void TextBlock::Write(std::span<const uint8_t> bytes) {
  const machine::CodePage page = machine::TheMachine().settings.code_page;
  for (const uint8_t byte : bytes) {
    if (byte == kLineFeed) {
      output_ += '\n';
    } else if (byte != kCarriageReturn) {
      machine::AppendCodePageAsUtf8(page, byte, output_);
    }
  }
  changed_ = true;
}

const std::string& TextBlock::Show(const machine::TextScreen& screen) {
  if (!changed_) return shown_;
  changed_ = false;
  const machine::CodePage page = machine::TheMachine().settings.code_page;
  std::string text;
  std::string row_text;
  size_t rows_written = 0;  // the text up to the end of the last row that holds a glyph
  for (unsigned row = 0; row < screen.rows; ++row) {
    row_text.clear();
    size_t glyphs_end = 0;
    for (unsigned column = 0; column < screen.columns; ++column) {
      const uint8_t code = screen.memory[machine::CellOffset(screen, row, column)];
      machine::AppendCodePageAsUtf8(page, code == 0 ? ' ' : code, row_text);
      if (code != 0 && code != ' ') glyphs_end = row_text.size();
    }
    if (row > 0) text += '\n';
    text.append(row_text, 0, glyphs_end);
    if (glyphs_end > 0) rows_written = text.size();
  }
  text.resize(rows_written);
  if (!text.empty() && !output_.empty()) text += '\n';
  text += output_;
  if (text != shown_) {
    shown_ = std::move(text);
    ShowText(shown_);
  }
  return shown_;
}

void WebTextHost::Beep() {
  web::Beep();
}

}  // namespace taglines::web
