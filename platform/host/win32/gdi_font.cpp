// Each glyph is drawn alone, white on black, into a memory DIB of one cell and read back:
// every pixel is inked or not, the same every time.
#include "platform/host/win32/gdi_font.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/host/live/windows_text.h"

namespace taglines::win32 {
namespace {

// Opens a GDI font and copies its characters out as small coverage arrays. Open acquires the font,
// the DC and the DIB in turn and hands all three to Font, which owns them from then on. Render
// works in that one shared DIB, so each call clears it, draws, flushes and copies the result into
// the glyph it returns; earlier glyphs stay valid.
constexpr int kDotsPerInch = 96;
constexpr int kPointsPerInch = 72;
// Also the DIB's width, and so the row stride wherever pixels_ is indexed.
constexpr int kWidestGlyph = 255;  // a glyph's advance is a byte

bool IsControl(char32_t character) {
  return character < 0x20 || character == 0x7F;
}

class Font final : public GdiFont {
 public:
  Font(HDC dc, HFONT font, HBITMAP bitmap, uint32_t* pixels, const TEXTMETRICW& metrics)
      : dc_(dc), font_(font), bitmap_(bitmap), pixels_(pixels), metrics_(metrics) {}
  // The DC goes first: GDI does not delete a font or bitmap that is still selected into one.
  ~Font() override {
    DeleteDC(dc_);
    DeleteObject(bitmap_);
    DeleteObject(font_);
  }
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  int16_t height() const override { return static_cast<int16_t>(metrics_.tmHeight); }

  GdiGlyph Render(char32_t character) override {
    // A character past 0xFFFF would need a surrogate pair, and one wchar_t cannot hold it.
    if (character == 0 || IsControl(character) || character > 0xFFFF) return MissingGlyph();
    const auto text = static_cast<wchar_t>(character);
    GdiGlyph glyph = Blank(Advance(text, 0));
    const int width = glyph.advance;
    const int cell_height = metrics_.tmHeight;
    if (width == 0) return glyph;
    // The transparent background mode erases nothing, so the previous glyph's ink has to be
    // cleared here.
    std::fill_n(pixels_, static_cast<size_t>(kWidestGlyph * cell_height), 0u);
    TextOutW(dc_, 0, 0, &text, 1);
    GdiFlush();  // the DIB's bits are read directly
    for (int y = 0; y < cell_height; ++y) {
      for (int x = 0; x < width; ++x) {
        // The strides differ: with width 8, row 2, column 3 is read at 2 * 255 + 3 = 513 and
        // written at 2 * 8 + 3 = 19.
        if (pixels_[y * kWidestGlyph + x] != 0) {
          glyph.coverage[static_cast<size_t>(y * width + x)] = 1;
        }
      }
    }
    return glyph;
  }

 private:
  // If the measuring call fails, the extent stays 0 and the result is `least`.
  int Advance(wchar_t text, int least) const {
    SIZE extent{};
    GetTextExtentPoint32W(dc_, &text, 1, &extent);
    return std::clamp<int>(extent.cx, least, kWidestGlyph);
  }
  GdiGlyph Blank(int advance) const {
    GdiGlyph glyph;
    glyph.advance = static_cast<uint8_t>(advance);
    glyph.coverage.assign(static_cast<size_t>(advance * metrics_.tmHeight), 0);
    return glyph;
  }
  GdiGlyph MissingGlyph() const {
    // At least 3 wide, so that right is never less than left; a 7-pixel cell gets edges in columns
    // 1 and 5.
    GdiGlyph glyph = Blank(Advance(L'n', 3));
    const int width = glyph.advance;
    const int cell_height = metrics_.tmHeight;
    const int left = 1, right = width - 2;
    const int first_row = std::clamp<int>(metrics_.tmInternalLeading, 0, cell_height - 1);
    const int last_row = std::clamp<int>(metrics_.tmAscent - 1, first_row, cell_height - 1);
    for (int y = first_row; y <= last_row; ++y) {
      for (int x = left; x <= right; ++x) {
        const bool edge = y == first_row || y == last_row || x == left || x == right;
        if (edge) glyph.coverage[static_cast<size_t>(y * width + x)] = 1;
      }
    }
    return glyph;
  }

  HDC dc_;
  HFONT font_;
  HBITMAP bitmap_;
  // Points into bitmap_'s own memory, so it is never freed separately.
  uint32_t* pixels_;
  TEXTMETRICW metrics_;
};

}  // namespace

std::unique_ptr<GdiFont> GdiFont::Open(std::string_view family, int16_t points) {
  if (points <= 0) return nullptr;
  const std::wstring face = Utf16(family);
  // A negative height asks for the character height without internal leading: 12 points give -16.
  const HFONT font =
      CreateFontW(-MulDiv(points, kDotsPerInch, kPointsPerInch), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                  FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                  NONANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
  if (font == nullptr) return nullptr;
  const HDC dc = CreateCompatibleDC(nullptr);
  TEXTMETRICW metrics{};
  // The upper bound on tmHeight is what lets height() narrow to int16_t.
  if (dc == nullptr || SelectObject(dc, font) == nullptr || !GetTextMetricsW(dc, &metrics) ||
      metrics.tmHeight <= 0 || metrics.tmHeight > INT16_MAX) {
    if (dc != nullptr) DeleteDC(dc);
    DeleteObject(font);
    return nullptr;
  }
  BITMAPINFO cell{};
  cell.bmiHeader.biSize = sizeof cell.bmiHeader;
  cell.bmiHeader.biWidth = kWidestGlyph;
  cell.bmiHeader.biHeight = -metrics.tmHeight;  // rows from the top
  cell.bmiHeader.biPlanes = 1;
  cell.bmiHeader.biBitCount = 32;
  cell.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(dc, &cell, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr) {
    DeleteDC(dc);
    DeleteObject(font);
    return nullptr;
  }
  SelectObject(dc, bitmap);
  SetTextColor(dc, RGB(255, 255, 255));
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
  return std::make_unique<Font>(dc, font, bitmap, static_cast<uint32_t*>(bits), metrics);
}

}  // namespace taglines::win32
