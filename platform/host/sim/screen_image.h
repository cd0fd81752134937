// Pictures of the graphics screen as a host shows it (its DAC colours, the mouse driver's
// pointer over them), for comparing a run on the sim host with a screenshot of a live one.
#pragma once

#include "platform/host/png/png_image.h"
#include "platform/host/sim/sim_outcome.h"
#include "platform/machine/machine.h"

namespace taglines::sim {

// The screen of `vga` as it shows with `mouse` over it, each pixel `scale` × `scale`.
png::RgbImage ScreenImage(const machine::Vga& vga, const machine::Mouse& mouse, int scale = 1);
// The screen as it showed when `snapshot` was taken.
png::RgbImage ScreenImage(const VgaPicture& snapshot, int scale = 1);

}  // namespace taglines::sim
