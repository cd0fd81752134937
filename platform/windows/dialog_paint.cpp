// The look of the subset's dialogs. Plain: a black outline around a gray band, a white face,
// frames as thin gray lines. Three-dimensional: the outline around a raised bevel, a light
// gray face, and frames cut into the face (dark above and left, white below and right).
#include "platform/windows/dialog_paint.h"

#include <algorithm>

#include "platform/windows/frame.h"
#include "platform/windows/static_text.h"

namespace win {
namespace {

// A picture with a clip rectangle, in the picture's pixels; right and bottom are outside.
struct Canvas {
  Picture& picture;
  // Must lie within the picture: Pixel tests against this rectangle alone before it writes to the
  // pixel array.
  RECT clip;

  void Pixel(int x, int y, uint32_t colour) {
    if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom) return;
    picture.pixels[static_cast<size_t>(y * picture.width + x)] = colour;
  }
  // The right and bottom edges are outside, so a rectangle with right at or before left paints
  // nothing.
  void Fill(int left, int top, int right, int bottom, uint32_t colour) {
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) Pixel(x, y, colour);
    }
  }
  // A one-pixel outline: `upper` on the top and left edges, `lower` on the bottom and right.
  void Outline(const RECT& r, uint32_t upper, uint32_t lower) {
    // The order decides the corners: the lower colour is painted last and so takes the top right
    // and bottom left ones.
    Fill(r.left, r.top, r.right, r.top + 1, upper);
    Fill(r.left, r.top, r.left + 1, r.bottom, upper);
    Fill(r.left, r.bottom - 1, r.right, r.bottom, lower);
    Fill(r.right - 1, r.top, r.right, r.bottom, lower);
  }
};

// A rectangle narrower than twice `by` comes out with right before left, and filling that paints
// nothing.
RECT Shrunk(const RECT& r, int by) {
  return {static_cast<int16_t>(r.left + by), static_cast<int16_t>(r.top + by),
          static_cast<int16_t>(r.right - by), static_cast<int16_t>(r.bottom - by)};
}

// Draws one ring per pixel of thickness, from the outside in. A thickness of 4 gives ring 0 in
// black, then rings 1 to 3 in light gray, of which ring 1 becomes the bevel in the 3D look. A
// thickness of 1 is the black outline alone in either look.
void PaintFrame(Canvas& canvas, const RECT& outer, int thickness, bool three_d) {
  if (thickness <= 0) return;
  canvas.Outline(outer, kBlack, kBlack);
  for (int ring = 1; ring < thickness; ++ring) {
    const RECT r = Shrunk(outer, ring);
    if (three_d && ring == 1) {
      canvas.Outline(r, kWhite, kDarkGray);
    } else {
      canvas.Outline(r, kLightGray, kLightGray);
    }
  }
}

void PaintGlyph(Canvas& canvas, const RasterFont& font, uint8_t code, int x, int y,
                uint32_t colour) {
  const RasterFont::Glyph& glyph = font.At(code);
  // The coverage is read row by row, `advance` entries to a row. A glyph with fewer entries than
  // its size needs is left out instead of being read past its end; PaintText still moves on by its
  // advance.
  if (glyph.coverage.size() < size_t{glyph.advance} * static_cast<size_t>(font.height)) return;
  for (int row = 0; row < font.height; ++row) {
    for (int column = 0; column < glyph.advance; ++column) {
      if (glyph.coverage[static_cast<size_t>(row * glyph.advance + column)] != 0) {
        canvas.Pixel(x + column, y + row, colour);
      }
    }
  }
}

void PaintText(Canvas& canvas, const HWND__& control, const RasterFont& font, const RECT& box) {
  const int width = box.right - box.left;
  // The low five bits of the style hold one static control type as a number, not as separate
  // flags, so they are compared whole.
  const uint32_t alignment = control.style & 0x1F;
  int y = box.top;
  for (const TextLine& line : LayOutStaticText(control.text, font, width, control.style)) {
    // A line that starts above the bottom edge is still drawn, and the clip rectangle cuts off
    // what sticks out.
    if (y >= box.bottom) break;
    int x = box.left;
    // An odd pixel left over goes to the right: a line of 40 in a box of 51 starts 5 pixels in.
    if (alignment == SS_CENTER) x += (width - line.width) / 2;
    if (alignment == SS_RIGHT) x += width - line.width;
    for (size_t i = 0; i < line.characters.size(); ++i) {
      const uint8_t code = line.characters[i];
      PaintGlyph(canvas, font, code, x, y, kBlack);
      if (static_cast<int>(i) == line.underlined) {
        // The underline is the last pixel row of the line and as wide as the character's advance;
        // with a font height of 8 it lies at y + 7.
        canvas.Fill(x, y + font.height - 1, x + font.At(code).advance, y + font.height, kBlack);
      }
      x += font.At(code).advance;
    }
    y += font.height;
  }
}

void PaintStatic(Canvas& canvas, const HWND__& control, const RasterFont* font, bool three_d,
                 int16_t dx, int16_t dy) {
  // Moves the control from the face's coordinates to those of the picture; PaintTopLevel passes
  // the frame's thickness for both offsets.
  const RECT box{static_cast<int16_t>(control.rect.left + dx),
                 static_cast<int16_t>(control.rect.top + dy),
                 static_cast<int16_t>(control.rect.right + dx),
                 static_cast<int16_t>(control.rect.bottom + dy)};
  const RECT outer_clip = canvas.clip;
  // The overlap with the clip so far, so a control reaching beyond the face cannot paint over the
  // dialog's frame.
  canvas.clip = {std::max(box.left, outer_clip.left), std::max(box.top, outer_clip.top),
                 std::min(box.right, outer_clip.right), std::min(box.bottom, outer_clip.bottom)};
  switch (control.style & 0x1F) {
    case SS_BLACKRECT:
      canvas.Fill(box.left, box.top, box.right, box.bottom, kBlack);
      break;
    case SS_GRAYRECT:
      canvas.Fill(box.left, box.top, box.right, box.bottom, kDarkGray);
      break;
    case SS_WHITERECT:
      canvas.Fill(box.left, box.top, box.right, box.bottom, kWhite);
      break;
    case SS_BLACKFRAME:
      canvas.Outline(box, kBlack, kBlack);
      break;
    case SS_GRAYFRAME:
      if (three_d) {
        // The reverse of the raised bevel in PaintFrame, which has the light colour above and
        // left.
        canvas.Outline(box, kDarkGray, kWhite);
      } else {
        canvas.Outline(box, kDarkGray, kDarkGray);
      }
      break;
    case SS_WHITEFRAME:
      canvas.Outline(box, kWhite, kWhite);
      break;
    // Leaves the icon's place showing the face.
    case SS_ICON:
      break;
    default:
      if (font != nullptr) PaintText(canvas, control, *font, box);
      break;
  }
  // Without this the next control would be clipped to this one's box as well.
  canvas.clip = outer_clip;
}

}  // namespace

// Paints the whole window anew each time: first the frame with the clip open to the full picture,
// then the face and the controls with the clip drawn in to the inside of the frame. Controls are
// painted in the order of the children, so a later one covers an earlier one.
void PaintTopLevel(HWND window) {
  Picture& picture = window->picture;
  // A rectangle turned inside out counts as empty, which keeps the sizes from going negative
  // before they are multiplied.
  picture.width = static_cast<int16_t>(std::max(0, window->rect.right - window->rect.left));
  picture.height = static_cast<int16_t>(std::max(0, window->rect.bottom - window->rect.top));
  picture.pixels.assign(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height),
                        kLightGray);
  Canvas canvas{picture, {0, 0, picture.width, picture.height}};
  const int16_t frame = FrameThickness(window->style);
  PaintFrame(canvas, canvas.clip, frame, window->three_d);
  canvas.clip = Shrunk(canvas.clip, frame);
  canvas.Fill(frame, frame, picture.width - frame, picture.height - frame,
              window->three_d ? kLightGray : kWhite);
  for (const HWND__* child : window->children) {
    if (child->visible && child->class_name == "STATIC") {
      PaintStatic(canvas, *child, window->font, window->three_d, frame, frame);
    }
  }
}

// CreateDialogWindow adds this thickness to the window's size and PaintTopLevel takes it off
// again, so both must get the same answer for the face to keep the size the template asks for. The
// child style is tested first: a child has at most a border of 1, whatever other frame bits it
// has.
int16_t FrameThickness(uint32_t style) {
  if ((style & WS_CHILD) != 0) return (style & WS_BORDER) != 0 ? 1 : 0;
  if ((style & (WS_DLGFRAME | WS_THICKFRAME)) != 0 || (style & DS_MODALFRAME) != 0) return 4;
  return (style & WS_BORDER) != 0 ? 1 : 0;
}

}  // namespace win
