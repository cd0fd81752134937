// The outcome a child process sends back to RunProgram: everything in it arrives as it was
// sent, and a message cut short or damaged on the way is refused rather than read as some
// other outcome.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/host/sim/outcome_wire.h"
#include "platform/host/sim/sim_outcome.h"

namespace taglines::test {
namespace {

using sim::SimOutcome;

// The bytes of a record without padding, to compare records that have no operator==.
template <typename T>
std::string_view BytesOf(const T& value) {
  // Padding bytes have unspecified values, so two equal records could differ in them; the
  // assertion stops the build for a type that has any. It also refuses strings and vectors, whose
  // bytes hold addresses rather than contents.
  static_assert(std::has_unique_object_representations_v<T>);
  return {reinterpret_cast<const char*>(&value), sizeof value};
}

// The seed reaches the pixels, the middle DAC component and the generation, so pictures made from
// seeds 1, 2 and 3 differ and a mix-up between them shows. The palette does not depend on it.
machine::Vga PatternedVga(uint8_t seed) {
  machine::Vga vga;
  for (size_t i = 0; i < vga.pixels.size(); ++i) vga.pixels[i] = static_cast<uint8_t>(i * 7 + seed);
  for (size_t i = 0; i < vga.palette.size(); ++i) vga.palette[i] = static_cast<uint8_t>(63 - i);
  for (size_t i = 0; i < vga.dac.size(); ++i) {
    // Components are taken modulo 64 because a VGA DAC keeps six bits for each: entry 63 with seed
    // 1 becomes {63, 1, 0}.
    vga.dac[i] = {static_cast<uint8_t>(i % 64), static_cast<uint8_t>(seed % 64),
                  static_cast<uint8_t>((i + 1) % 64)};
  }
  vga.generation = 1000u + seed;
  return vga;
}

// The values fill the record by position, so reordering its fields changes what they mean here.
// Only the first differs between calls.
machine::Mouse MovedMouse(int16_t x) {
  return {x, 17, -3, 600, 5, 470, 6, 0};
}

// An outcome in which no field, and no field of a nested record, holds its default.
SimOutcome EveryFieldSet() {
  SimOutcome outcome;
  outcome.exit_code = 201;
  outcome.signal = 6;
  outcome.wait_status = 0x0600;
  // The explicit length, 7 + 1 + 5 + 2 = 15, keeps the NUL in the middle; without it the string
  // would end after "Runtime".
  outcome.standard_output = std::string("Runtime\0error\r\n", 15);
  outcome.text.mode = machine::kModeMonochromeText;
  outcome.text.columns = 40;
  outcome.text.rows = 50;
  outcome.text.reports_rows = false;
  // Forty columns by fifty rows at two bytes a cell make 4000 bytes, in step with the sizes set
  // above.
  outcome.text.memory.assign(40u * 50u * 2u, 0);
  for (size_t i = 0; i < outcome.text.memory.size(); ++i) {
    outcome.text.memory[i] = static_cast<uint8_t>(i);
  }
  outcome.text.cursor_row = 49;
  outcome.text.cursor_column = 39;
  outcome.beeps = 3;
  outcome.mode_sets = 4;
  outcome.vga = PatternedVga(1);
  outcome.mouse = MovedMouse(321);
  outcome.graphics_screen_open = true;
  // Both counters are too large for 32 bits, so narrowing them on the way would show.
  outcome.polls = 123456789012;
  outcome.elapsed_us = 987654321098;
  outcome.snapshots = {{5, PatternedVga(2), MovedMouse(10)}, {9, PatternedVga(3), MovedMouse(11)}};
  sim::DesktopPicture desktop;
  desktop.milliseconds = 77;
  desktop.picture = {3, 2, {1, 2, 3, 0xFFFFFF, 0x008080, 0xABCDEF}};
  // The second window covers the edges: an empty title, negative coordinates and an empty list of
  // controls.
  desktop.windows = {
      {0x1234, "Saylet", {10, 20, 300, 200}, true, true, true, {{101, "A saying"}, {2, "OK"}}},
      {0x5678, "", {-5, -6, 7, 8}, true, false, true, {}},
  };
  // A default picture follows the filled one, so an element with nothing in it must still be
  // counted.
  outcome.desktop_snapshots = {desktop, {}};
  outcome.message_boxes = {{12, "This program requires Windows 3.1 or later", "Saylet", 0x30}};
  return outcome;
}

::testing::AssertionResult Same(const SimOutcome& a, const SimOutcome& b) {
  // Each check returns at the first difference and names it; the loops add the index. A field
  // added to the outcome needs a check here, or its loss goes unnoticed.
  auto differs = [](const char* field) { return ::testing::AssertionFailure() << field; };
  if (a.exit_code != b.exit_code) return differs("exit_code");
  if (a.signal != b.signal) return differs("signal");
  if (a.wait_status != b.wait_status) return differs("wait_status");
  if (a.standard_output != b.standard_output) return differs("standard_output");
  if (a.text.mode != b.text.mode || a.text.columns != b.text.columns ||
      a.text.rows != b.text.rows || a.text.reports_rows != b.text.reports_rows ||
      a.text.memory != b.text.memory || a.text.cursor_row != b.text.cursor_row ||
      a.text.cursor_column != b.text.cursor_column)
    return differs("text");
  if (a.beeps != b.beeps || a.mode_sets != b.mode_sets) return differs("beeps or mode_sets");
  if (BytesOf(a.vga) != BytesOf(b.vga)) return differs("vga");
  if (BytesOf(a.mouse) != BytesOf(b.mouse)) return differs("mouse");
  if (a.graphics_screen_open != b.graphics_screen_open) return differs("graphics_screen_open");
  if (a.polls != b.polls || a.elapsed_us != b.elapsed_us) return differs("polls or elapsed_us");
  // The sizes must agree before the loop, which indexes both lists by the length of the first.
  if (a.snapshots.size() != b.snapshots.size()) return differs("snapshots");
  for (size_t i = 0; i < a.snapshots.size(); ++i) {
    if (a.snapshots[i].poll != b.snapshots[i].poll ||
        BytesOf(a.snapshots[i].vga) != BytesOf(b.snapshots[i].vga) ||
        BytesOf(a.snapshots[i].mouse) != BytesOf(b.snapshots[i].mouse))
      return differs("snapshots") << "[" << i << "]";
  }
  if (a.desktop_snapshots.size() != b.desktop_snapshots.size()) return differs("desktops");
  for (size_t i = 0; i < a.desktop_snapshots.size(); ++i) {
    const sim::DesktopPicture &x = a.desktop_snapshots[i], &y = b.desktop_snapshots[i];
    if (x.milliseconds != y.milliseconds || x.picture.width != y.picture.width ||
        x.picture.height != y.picture.height || x.picture.pixels != y.picture.pixels ||
        x.windows.size() != y.windows.size())
      return differs("desktop_snapshots") << "[" << i << "]";
    for (size_t w = 0; w < x.windows.size(); ++w) {
      const win::WindowSummary &p = x.windows[w], &q = y.windows[w];
      // The control counts are part of this comparison, and the loop below runs only while it
      // holds, so it cannot read past the end of the shorter list.
      bool same = p.id == q.id && p.title == q.title && BytesOf(p.frame) == BytesOf(q.frame) &&
                  p.visible == q.visible && p.topmost == q.topmost && p.three_d == q.three_d &&
                  p.controls.size() == q.controls.size();
      for (size_t c = 0; same && c < p.controls.size(); ++c) {
        same = p.controls[c].id == q.controls[c].id && p.controls[c].text == q.controls[c].text;
      }
      if (!same) return differs("desktop_snapshots") << "[" << i << "].windows[" << w << "]";
    }
  }
  if (a.message_boxes.size() != b.message_boxes.size()) return differs("message_boxes");
  for (size_t i = 0; i < a.message_boxes.size(); ++i) {
    const sim::MessageBoxShown &x = a.message_boxes[i], &y = b.message_boxes[i];
    if (x.milliseconds != y.milliseconds || x.text != y.text || x.caption != y.caption ||
        x.style != y.style)
      return differs("message_boxes") << "[" << i << "]";
  }
  return ::testing::AssertionSuccess();
}

TEST(OutcomeWire, EveryFieldArrivesAsItWasSent) {
  const SimOutcome sent = EveryFieldSet();
  ASSERT_FALSE(Same(sent, SimOutcome{})) << "the example leaves a field at its default";
  const std::optional<SimOutcome> received = sim::DecodeOutcome(sim::EncodeOutcome(sent));
  // An assertion that ends the test, because the next line dereferences the optional.
  ASSERT_TRUE(received.has_value());
  EXPECT_TRUE(Same(*received, sent));

  // An outcome left at its defaults is still a valid message, not to be confused with a refused
  // one.
  const std::optional<SimOutcome> empty = sim::DecodeOutcome(sim::EncodeOutcome({}));
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(Same(*empty, SimOutcome{}));
}

TEST(OutcomeWire, AMessageCutShortOrDamagedIsRefused) {
  const std::string whole = sim::EncodeOutcome(EveryFieldSet());
  // The lengths 23, 24 and 25 lie around the end of the header: one byte short of it, the header
  // alone, and the header with a single byte of the fields.
  for (const size_t length : {size_t{0}, size_t{1}, size_t{23}, size_t{24}, size_t{25},
                              whole.size() / 2, whole.size() - 1}) {
    EXPECT_FALSE(sim::DecodeOutcome(std::string_view(whole).substr(0, length))) << length;
  }
  EXPECT_FALSE(sim::DecodeOutcome(whole + '\0')) << "one byte more";
  // A byte changed in the header (mark, length, checksum) or anywhere in the fields.
  for (const size_t at : {size_t{0}, size_t{8}, size_t{16}, size_t{24}, size_t{30}, size_t{40},
                          whole.size() / 3, whole.size() - 1}) {
    std::string damaged = whole;
    // Flipping one bit changes the byte whatever its value was, which overwriting it with a
    // constant would not guarantee.
    damaged[at] = static_cast<char>(damaged[at] ^ 0x10);
    EXPECT_FALSE(sim::DecodeOutcome(damaged)) << "byte " << at;
  }
}

}  // namespace
}  // namespace taglines::test
