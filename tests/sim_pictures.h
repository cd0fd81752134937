// What the programs show on the sim host, for the live tests that compare a real window with
// it: deskquote's first picture, and saylet's dialog drawn in the live host's font.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/host/png/png_image.h"
#include "platform/machine/machine.h"
#include "platform/windows/windows.h"

namespace taglines::test {

// deskquote's first picture for `collection` on a machine of `settings`, each pixel `scale` ×
// `scale`; nullopt when the run did not end well with one picture.
std::optional<png::RgbImage> DeskquotePictureOnTheSimHost(
    const std::string& collection, int scale, const machine::MachineSettings& settings = {});

// saylet's dialog: its picture, and its frame on the desktop it was centred on.
struct SimDialog {
  png::RgbImage picture;
  RECT frame{};
};

// saylet's dialog for `collection`, in the font the live host finds for it, on a desktop of
// `width` × `height` of a machine of `settings`; nullopt when no dialog showed.
std::optional<SimDialog> SayletDialogOnTheSimHost(const std::string& collection, int16_t width,
                                                  int16_t height,
                                                  const machine::MachineSettings& settings = {});

// `picture` with each pixel `scale` × `scale` pixels, as a dense screen shows it.
png::RgbImage Scaled(const png::RgbImage& picture, int scale);

}  // namespace taglines::test
