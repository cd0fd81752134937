// What both web hosts do alike: set the machine up from the page's settings, keep its clock,
// and keep the text it shows in the page's text block (WebTextHost, the part of machine::Host
// they share).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/host/live/program_info.h"
#include "platform/machine/machine.h"

namespace taglines::web {

// Sets the machine up for a run on the page: the program's name for its messages, the
// settings from the environment the page gave the module (TAGLINES_CODEPAGE, TAGLINES_MOUSE,
// ...), the command tail from `argc`/`argv`, and the page's collection, which DOS serves from
// memory as the program's data file. There is no other file: the module has no file system.
void PrepareWebMachine(int argc, char** argv, const ProgramInfo& info);

// The machine's clock: the page's local time, or, when the page sets TAGLINES_CLOCK to a time
// of day (HH:MM:SS), that time standing still, so that a run picks the saying another run with
// the same collection and time picks (the seed is the time of day).
class WebClock {
 public:
  WebClock();
  machine::LocalTime Now() const;
  // Milliseconds since the page began.
  static uint64_t Milliseconds();

 private:
  std::optional<uint32_t> stopped_ms_;  // since midnight
};

// The text the program shows in text mode: the rows of the text screen down to the last one
// written, each as its glyphs in the machine's code page, then what it wrote to standard
// output. Shown in the page's text block whenever it changed.
class TextBlock {
 public:
  void CellsChanged() { changed_ = true; }
  // `bytes` written to standard output.
  void Write(std::span<const uint8_t> bytes);
  // Hands the page the text if it changed since the last time; returns it either way.
  const std::string& Show(const machine::TextScreen& screen);

 private:
  std::string output_;  // UTF-8
  std::string shown_;
  bool changed_ = false;
};

// What both web hosts give the machine alike: its text screen and standard output in the
// page's text block, its beep, and its clock. A host derives from it and adds its screen.
class WebTextHost : public machine::Host {
 public:
  void TextCellsChanged(const machine::TextScreen&) override { text_.CellsChanged(); }
  void TextScrolled(const machine::TextScreen&, machine::CellWindow, uint8_t, uint8_t) override {
    text_.CellsChanged();
  }
  void TextCursorMoved(const machine::TextScreen&) override {}
  void VideoModeSet(const machine::TextScreen&) override { text_.CellsChanged(); }
  void Beep() override;
  void WriteStandardOutput(std::span<const uint8_t> bytes) override { text_.Write(bytes); }
  machine::LocalTime Now() override { return clock_.Now(); }
  uint64_t Milliseconds() override { return WebClock::Milliseconds(); }

 protected:
  WebClock clock_;
  TextBlock text_;
};

}  // namespace taglines::web
