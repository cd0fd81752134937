// The sim host's runs behind tests/sim_pictures.h: a snapshot at 300 ms of virtual time, then
// the key or close request that ends the program.
#include "tests/sim_pictures.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/host/fonts/raster_font.h"
#include "platform/host/sim/screen_image.h"
#include "platform/host/sim/sim_host.h"
#include "platform/windows/resources.h"
#include "programs/deskquote/deskquote.h"
#include "programs/saylet/saylet.h"
#include "programs/saylet/saylet_resources.h"

namespace taglines::test {

namespace {

// Runs a program on the sim host and turns what it showed into an RGB picture. Both run functions
// write the collection to tags.dat in a scratch directory, script a snapshot followed by an input
// that ends the program, and return nullopt unless the run exits with 0 and exactly one snapshot.
// Scaled works on a finished picture and needs no host.
constexpr uint16_t kEscape = 0x011B;  // the BIOS keyboard word of Esc

}  // namespace

std::optional<png::RgbImage> DeskquotePictureOnTheSimHost(
    const std::string& collection, int scale, const machine::MachineSettings& settings) {
  // The setup is given only the path, so the directory object must stay alive until the run is
  // over.
  sim::ScratchDirectory scratch;
  scratch.Write("tags.dat", collection);
  sim::SimSetup setup;
  setup.settings = settings;
  setup.directory = scratch.path();
  // Both inputs are due by poll number, and Esc comes one poll after the snapshot so that the
  // program is still showing its picture when it is taken.
  setup.script = {sim::SimInput::SnapshotAt(300), sim::SimInput::Key(301, kEscape)};
  const sim::SimOutcome run = sim::RunProgram(setup, DeskquoteMain);
  if (run.exit_code != 0 || run.snapshots.size() != 1) return std::nullopt;
  return sim::ScreenImage(run.snapshots[0], scale);
}

std::optional<SimDialog> SayletDialogOnTheSimHost(const std::string& collection, int16_t width,
                                                  int16_t height,
                                                  const machine::MachineSettings& settings) {
  // Looked up before the run because the template names the face and size of the font the setup
  // needs.
  const win::DialogTemplate* dialog = win::FindDialog(SayletResources, "TAGDIALOG");
  if (dialog == nullptr) return std::nullopt;
  sim::ScratchDirectory scratch;
  scratch.Write("tags.dat", collection);
  sim::SimSetup setup;
  setup.directory = scratch.path();
  setup.desktop = {width, height};
  setup.settings = settings;
  setup.dialog_font = fonts::LoadRasterFont(dialog->font_face, dialog->font_points);
  // With AtMilliseconds these are due by the clock, the close request 1 ms after the snapshot.
  setup.script = {sim::SimInput::SnapshotAt(0).AtMilliseconds(300),
                  sim::SimInput::CloseAt(0).AtMilliseconds(301)};
  const sim::SimOutcome run = sim::RunProgram(setup, SayletMain);
  if (run.exit_code != 0 || run.desktop_snapshots.size() != 1) return std::nullopt;
  const sim::DesktopPicture& desktop = run.desktop_snapshots[0];
  // The first visible window in the list's order is taken as the dialog; hidden ones are passed
  // over.
  const auto shown = std::find_if(desktop.windows.begin(), desktop.windows.end(),
                                  [](const win::WindowSummary& window) { return window.visible; });
  if (shown == desktop.windows.end()) return std::nullopt;
  SimDialog dialog_shown;
  dialog_shown.frame = shown->frame;
  png::RgbImage& picture = dialog_shown.picture;
  // Right and bottom lie just outside the frame: left 100 and right 300 make 200 columns.
  picture.width = shown->frame.right - shown->frame.left;
  picture.height = shown->frame.bottom - shown->frame.top;
  // These are desktop coordinates, so the frame is cut out of the whole desktop picture.
  for (int y = shown->frame.top; y < shown->frame.bottom; ++y) {
    for (int x = shown->frame.left; x < shown->frame.right; ++x) {
      const uint32_t pixel = desktop.picture.At(x, y);
      // Red is in the highest of the three bytes: 0x123456 is appended as 0x12, 0x34, 0x56.
      for (const int shift : {16, 8, 0})
        picture.rgb.push_back(static_cast<uint8_t>(pixel >> shift));
    }
  }
  return dialog_shown;
}

png::RgbImage Scaled(const png::RgbImage& picture, int scale) {
  png::RgbImage scaled;
  scaled.width = picture.width * scale;
  scaled.height = picture.height * scale;
  for (int y = 0; y < scaled.height; ++y) {
    for (int x = 0; x < scaled.width; ++x) {
      // Integer division maps a block of scale by scale pixels to one source pixel. With width 3
      // and scale 2, x = 5 and y = 3 come from column 2 of row 1, at byte (1 * 3 + 2) * 3 = 15.
      const auto at = static_cast<size_t>(((y / scale) * picture.width + x / scale) * 3);
      scaled.rgb.insert(scaled.rgb.end(), picture.rgb.begin() + static_cast<ptrdiff_t>(at),
                        picture.rgb.begin() + static_cast<ptrdiff_t>(at + 3));
    }
  }
  return scaled;
}

}  // namespace taglines::test
