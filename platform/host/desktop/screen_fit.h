// Where the 640×480 screen sits in a window of any size: the largest whole scale that fits
// (at least 1), centred; a window too small even for scale 1 shows the screen's centre,
// clipped evenly on both sides. Whole scales keep every pixel of the screen the same size.
#pragma once

namespace taglines::desktop {

// The area of the display a window may take, in real pixels.
struct Area {
  int x = 0, y = 0, width = 0, height = 0;
};

// The largest whole scale at which the screen and a window's title bar and frame fit in
// `usable`; at least 1.
int LargestFittingScale(const Area& usable);

class ScreenFit {
 public:
  // Fits the screen to a window content of `width` × `height` real pixels.
  void Fit(int width, int height);

  int scale() const { return scale_; }
  // Where screen pixel (0, 0) falls in the window; negative when the picture is clipped.
  int offset_x() const { return offset_x_; }
  int offset_y() const { return offset_y_; }
  // The part of the window the picture covers: [left, right) × [top, bottom).
  int visible_left() const { return visible_left_; }
  int visible_right() const { return visible_right_; }
  int visible_top() const { return visible_top_; }
  int visible_bottom() const { return visible_bottom_; }
  // Whether the picture leaves part of the window uncovered, a border to fill.
  bool has_border() const { return has_border_; }

  // The screen pixel under window position (x, y), kept on the screen.
  void ToScreen(int x, int y, int& screen_x, int& screen_y) const;
  // The window position of screen pixel (x, y), kept on the part of the window the picture
  // covers.
  void ToWindow(int x, int y, int& window_x, int& window_y) const;

 private:
  int scale_ = 1;
  int offset_x_ = 0, offset_y_ = 0;
  int visible_left_ = 0, visible_right_ = 0, visible_top_ = 0, visible_bottom_ = 0;
  bool has_border_ = false;
};

}  // namespace taglines::desktop
