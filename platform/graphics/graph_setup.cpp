// Starting and ending graphics, the registered driver and font, the result code, the
// viewport and the palette. Only the VGA's 640×480 16-colour mode is there to start.
#include <algorithm>
#include <utility>

#include "platform/bios/video_bios.h"
#include "platform/graphics/graphics_reset.h"
#include "platform/graphics/graphics_state.h"

// Registration compares the address of this object and not its name, so a copy with the same name
// is refused.
const BgiImage EGAVGADriver{"EGAVGA"};
const BgiImage LittFont{"LITT"};

namespace machine::graphics {

// Replaces the whole state, registrations and pending result included, whereas ResetDrawingState
// resets only what drawing uses. The object itself stays, so references to it remain valid.
void ResetGraphicsLibrary() {
  Library() = {};
}

// The one state that all the library's calls share, built at the first call.
State& Library() {
  static State state;
  return state;
}

void ResetDrawingState(State& state) {
  state.colour = 15;
  state.fill_pattern = SolidFill;
  state.fill_colour = 15;
  state.line_style = SolidLn;
  state.line_pattern = 0xFFFF;
  state.thickness = NormWidth;
  // Filled by position: font, direction, size, horizontal and vertical justification.
  state.text = {DefaultFont, HorizDir, 1, LeftText, TopText};
  state.viewport = {};
}

}  // namespace machine::graphics

using machine::graphics::Library;

namespace {

constexpr uint8_t kGraphicsMode = machine::kModeVgaGraphics;

void SetResult(int16_t result) {
  Library().result = result;
}

}  // namespace

// A failure is told only by the return value; GraphResult does not learn of it.
int16_t RegisterBGIdriver(const BgiImage* driver) {
  if (driver != &EGAVGADriver) return grInvalidDriver;
  Library().driver_registered = true;
  return VGA;
}

int16_t RegisterBGIfont(const BgiImage* font) {
  if (font != &LittFont) return grInvalidFont;
  Library().small_font_registered = true;
  return static_cast<int16_t>(SmallFont);
}

void DetectGraph(int16_t& driver, int16_t& mode) {
  const machine::Adapter adapter = machine::TheMachine().settings.adapter;
  // The enumerator's value is used directly as the driver number, so the Adapter values must agree
  // with the driver constants; InitGraph relies on this when it compares with VGA.
  driver = static_cast<int16_t>(adapter);
  switch (adapter) {
    case machine::Adapter::None:
      mode = 0;
      break;
    case machine::Adapter::Vga:
      mode = VGAHi;
      break;
    case machine::Adapter::Cga:
      mode = 4;  // CGAHi
      break;
    case machine::Adapter::Mcga:
    case machine::Adapter::Att400:
      mode = 5;  // 640×400 or 640×480 two-colour
      break;
    case machine::Adapter::EgaMono:
      mode = 3;
      break;
    case machine::Adapter::HercMono:
    case machine::Adapter::Pc3270:
      mode = 0;
      break;
    default:
      mode = 1;  // the EGA family and 8514: their high-resolution mode
      break;
  }
}

// The checks run in order and the first failure decides the result; until the host has opened its
// screen nothing but the result, and the caller's `driver` and `mode` after detection, has
// changed. The path is ignored.
void InitGraph(int16_t& driver, int16_t& mode, std::string_view) {
  if (driver == Detect) DetectGraph(driver, mode);
  machine::Machine& pc = machine::TheMachine();
  machine::graphics::State& state = Library();
  // The machine's adapter is judged before the requested driver: asking for CGA gives
  // grInvalidDriver on a VGA machine but grNotDetected on others.
  if (driver < 0 || pc.settings.adapter != machine::Adapter::Vga) {
    SetResult(grNotDetected);
    return;
  }
  if (driver != VGA) {
    SetResult(grInvalidDriver);
    return;
  }
  if (mode != VGAHi) {
    SetResult(grInvalidMode);
    return;
  }
  if (!state.driver_registered) {  // nothing is loaded from files
    SetResult(grFileNotFound);
    return;
  }
  if (!machine::CurrentHost().OpenGraphicsScreen()) {
    SetResult(grNotDetected);
    return;
  }
  // Saved before the mode is set, and only when graphics is not yet active; a second InitGraph
  // would otherwise record the graphics mode as the one for CloseGraph to return to.
  if (!state.active) state.mode_before_graphics = pc.text.mode;
  BiosSetVideoMode(kGraphicsMode);
  machine::graphics::ResetDrawingState(state);
  state.active = true;
  SetResult(grOk);
}

int16_t GraphResult() {
  // Reading clears the code, so a caller that needs it twice must keep it. A later successful
  // SetFillStyle or SetViewPort does not clear an earlier error.
  return std::exchange(Library().result, grOk);
}

void CloseGraph() {
  machine::graphics::State& state = Library();
  // A second call, or one without InitGraph, does nothing.
  if (!state.active) return;
  state.active = false;
  BiosSetVideoMode(state.mode_before_graphics);
  machine::CurrentHost().CloseGraphicsScreen();
}

int16_t GetMaxX() {
  return machine::kScreenWidth - 1;
}
int16_t GetMaxY() {
  return machine::kScreenHeight - 1;
}

void SetViewPort(int16_t x1, int16_t y1, int16_t x2, int16_t y2, bool clip) {
  // The corners are screen coordinates, not relative to the old viewport. A single pixel is
  // allowed; a refused call keeps the old viewport.
  if (x1 < 0 || y1 < 0 || x2 > GetMaxX() || y2 > GetMaxY() || x1 > x2 || y1 > y2) {
    SetResult(grError);
    return;
  }
  Library().viewport = {x1, y1, x2, y2, clip};
}

void ClearDevice() {
  machine::TheMachine().vga.pixels.fill(0);
  Library().viewport = {};
  machine::graphics::NoteAreaFilled(0, 0, machine::kScreenWidth, machine::kScreenHeight);
  machine::graphics::ScreenChanged();
}

void GetPalette(PaletteType& palette) {
  const machine::Vga& vga = machine::TheMachine().vga;
  palette.Size = MaxColors + 1;
  for (int i = 0; i <= MaxColors; ++i)
    palette.Colors[i] = static_cast<int8_t>(vga.palette[static_cast<size_t>(i)]);
}

void SetPalette(uint16_t entry, int16_t colour) {
  if (entry > MaxColors) {
    SetResult(grError);
    return;
  }
  machine::Vga& vga = machine::TheMachine().vga;
  // Only the low six bits count, so 64 becomes 0 and -1 would become 63. The pixels keep their
  // entry numbers; only the mapping changes.
  vga.palette[entry] = static_cast<uint8_t>(colour & 0x3F);
  machine::graphics::ScreenChanged();
}

void SetAllPalette(const PaletteType& palette) {
  // A larger Size is cut to the 16 entries there are; a smaller one leaves the later entries as
  // they were.
  const int entries = std::min<int>(palette.Size, MaxColors + 1);
  for (int i = 0; i < entries; ++i) {
    // -1 must be caught here, since SetPalette would mask it to colour 63.
    if (palette.Colors[i] != -1) SetPalette(static_cast<uint16_t>(i), palette.Colors[i]);
  }
}
