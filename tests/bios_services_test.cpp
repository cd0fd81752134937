// The BIOS's services as a program calls them on the sim host: the keyboard buffer, and the
// video BIOS's 8x8 font, DAC registers and graphics-mode colours.
#include <array>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/bios/keyboard_bios.h"
#include "platform/bios/video_bios.h"
#include "platform/host/sim/sim_host.h"
#include "platform/machine/machine.h"

namespace taglines::test {
namespace {

// --- BIOS keyboard ------------------------------------------------------------------------

TEST(KeyboardBiosTest, KeysReadAsTheirCharacterOrAsZeroThenScanCode) {
  struct Case {
    const char* name;
    std::vector<uint16_t> pressed;
    std::vector<uint8_t> reads;
  };
  const Case cases[] = {
      {"Letter", {0x1E61}, {0x61}},
      {"Enter", {0x1C0D}, {0x0D}},
      {"Left", {0x4B00}, {0, 0x4B}},
      {"CtrlF10", {0x6700}, {0, 0x67}},
      {"MixedKeepOrder", {0x1E61, 0x4B00, 0x3062, 0x6700}, {0x61, 0, 0x4B, 0x62, 0, 0x67}},
      {"ZeroWordIsIgnored", {0, 0x1E61}, {0x61}},
  };
  for (const Case& c : cases) {
    sim::SimHost host{sim::SimSetup{}};
    for (const uint16_t word : c.pressed) machine::PressKey(word);
    size_t i = 0;
    for (const uint8_t expected : c.reads) {
      EXPECT_TRUE(BiosKeyAvailable()) << c.name << ", before read " << i;
      EXPECT_EQ(BiosReadKey(), expected) << c.name << ", read " << i;
      ++i;
    }
    EXPECT_FALSE(BiosKeyAvailable()) << c.name;
    EXPECT_EQ(BiosReadKey(), 0) << c.name << ", empty buffer";
    EXPECT_EQ(host.Outcome().beeps, 0u) << c.name;
  }
}

TEST(KeyboardBiosTest, BufferHoldsFifteenKeysAndBeepsAtTheSixteenth) {
  sim::SimHost host{sim::SimSetup{}};
  for (uint16_t i = 0; i < 15; ++i) machine::PressKey(static_cast<uint16_t>(0x1E00 | ('a' + i)));
  EXPECT_EQ(host.Outcome().beeps, 0u);
  machine::PressKey(0x2C7A);  // 'z': dropped
  EXPECT_EQ(host.Outcome().beeps, 1u);

  EXPECT_EQ(BiosReadKey(), 'a');
  machine::PressKey(0x3062);  // room again for one
  EXPECT_EQ(host.Outcome().beeps, 1u);
  for (uint8_t i = 1; i < 15; ++i) EXPECT_EQ(BiosReadKey(), 'a' + i);
  EXPECT_EQ(BiosReadKey(), 'b');
  EXPECT_FALSE(BiosKeyAvailable());
  EXPECT_EQ(BiosReadKey(), 0);
}

// --- Video BIOS ---------------------------------------------------------------------------

TEST(VideoBiosTest, The8x8FontGivesTheAdaptersRowCount) {
  struct Case {
    machine::Adapter adapter;
    uint8_t rows;
  };
  const Case cases[] = {
      {machine::Adapter::Vga, 50},      {machine::Adapter::Mcga, 50},
      {machine::Adapter::Ega, 43},      {machine::Adapter::Ega64, 43},
      {machine::Adapter::EgaMono, 43},  {machine::Adapter::Cga, 25},
      {machine::Adapter::HercMono, 25},
  };
  for (const Case& c : cases) {
    sim::SimSetup setup;
    setup.settings.adapter = c.adapter;
    sim::SimHost host(setup);
    BiosSetVideoMode(machine::kMode80ColumnColourText);
    BiosLoad8x8Font();
    const machine::TextScreen& text = machine::TheMachine().text;
    const int adapter = static_cast<int>(c.adapter);
    EXPECT_EQ(text.rows, c.rows) << "adapter " << adapter;
    EXPECT_EQ(text.columns, 80) << "adapter " << adapter;
    EXPECT_EQ(text.memory.size(), 80u * c.rows * 2) << "adapter " << adapter;
  }
}

TEST(VideoBiosTest, DacRegisterKeepsTheLowSixBitsAndLeavesThePaletteAlone) {
  sim::SimHost host{sim::SimSetup{}};
  const machine::Vga& vga = machine::TheMachine().vga;
  const auto palette = vga.palette;
  const uint32_t generation = vga.generation;
  BiosSetDacRegister(20, 0xFF, 0x40, 0x3F);
  EXPECT_EQ(vga.dac[20].red, 63);
  EXPECT_EQ(vga.dac[20].green, 0);
  EXPECT_EQ(vga.dac[20].blue, 63);
  EXPECT_EQ(vga.palette, palette);
  EXPECT_NE(vga.generation, generation);  // a host must show the change
}

TEST(VideoBiosTest, GraphicsModeClearsThePixelsAndRestoresTheColours) {
  sim::SimHost host{sim::SimSetup{}};
  machine::Vga& vga = machine::TheMachine().vga;
  vga.pixels.fill(9);
  vga.palette.fill(1);
  for (uint16_t i = 0; i < 256; ++i) BiosSetDacRegister(i, 1, 2, 3);

  BiosSetVideoMode(machine::kModeVgaGraphics);
  uint8_t columns = 0;
  EXPECT_EQ(BiosGetVideoMode(columns), machine::kModeVgaGraphics);
  size_t lit = 0;
  for (const uint8_t pixel : vga.pixels) lit += pixel != 0;
  EXPECT_EQ(lit, 0u);
  EXPECT_EQ(vga.palette,
            (std::array<uint8_t, 16>{0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63}));
  struct Dac {
    unsigned index;
    uint8_t red, green, blue;
  };
  const Dac dacs[] = {{0, 0, 0, 0},     {1, 0, 0, 42},    {7, 42, 42, 42}, {20, 42, 21, 0},
                      {56, 21, 21, 21}, {63, 63, 63, 63}, {64, 0, 0, 0},   {255, 0, 0, 0}};
  for (const Dac& d : dacs) {
    const machine::DacColour colour = vga.dac[d.index];
    EXPECT_EQ(colour.red, d.red) << "register " << d.index;
    EXPECT_EQ(colour.green, d.green) << "register " << d.index;
    EXPECT_EQ(colour.blue, d.blue) << "register " << d.index;
  }
}

}  // namespace
}  // namespace taglines::test
