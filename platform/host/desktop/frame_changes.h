// What changed on the graphics screen since it was last shown: the frame of the VGA and the
// mouse driver's pointer composed anew and compared, row by row, with the one shown before,
// so a host writes only the rows that differ (all of them when a colour changed or the window
// lost its content).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/mouse/driver_pointer.h"

namespace taglines::desktop {

// A run of changed screen rows: [top, bottom).
struct RowBand {
  int top = 0, bottom = 0;
};

class FrameChanges {
 public:
  // Composes the frame of `vga` and `mouse` and returns the bands of rows that differ from
  // the frame last accepted (every row after Invalidate or a change of colours); empty when
  // nothing does. The new frame is `next()` until Accept.
  std::vector<RowBand> Compose(const machine::Vga& vga, const machine::Mouse& mouse);
  // The frame Compose made has been shown: it is what the next one is compared with.
  void Accept();
  // The window lost what it showed: the next Compose reports every row.
  void Invalidate() { everything_ = true; }

  const machine::Frame& next() const { return *next_; }
  // The frame last accepted, for a host that draws its window again from it.
  const machine::Frame& shown() const { return *shown_; }

 private:
  bool everything_ = true;
  std::unique_ptr<machine::Frame> next_ = std::make_unique<machine::Frame>();
  std::unique_ptr<machine::Frame> shown_ = std::make_unique<machine::Frame>();
};

}  // namespace taglines::desktop
