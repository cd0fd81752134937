// The 16-colour graphics library that deskquote draws through: a 640×480 surface of palette
// colours 0..15, solid fills, lines, circles, two fonts and images. The names and numbers are
// the library's own; the implementation lives with the machine in platform/graphics.
#pragma once

#include <cstdint>
#include <string_view>

// Graphics drivers as DetectGraph reports them, and the one mode of VGA that is used.
inline constexpr int16_t Detect = 0;
inline constexpr int16_t CGA = 1;
inline constexpr int16_t MCGA = 2;
inline constexpr int16_t EGA = 3;
inline constexpr int16_t EGA64 = 4;
inline constexpr int16_t EGAMono = 5;
inline constexpr int16_t IBM8514 = 6;
inline constexpr int16_t HercMono = 7;
inline constexpr int16_t ATT400 = 8;
inline constexpr int16_t VGA = 9;
inline constexpr int16_t PC3270 = 10;
inline constexpr int16_t VGAHi = 2;

// GraphResult values.
inline constexpr int16_t grOk = 0;
inline constexpr int16_t grNoInitGraph = -1;
inline constexpr int16_t grNotDetected = -2;
inline constexpr int16_t grFileNotFound = -3;
inline constexpr int16_t grInvalidDriver = -4;
inline constexpr int16_t grFontNotFound = -8;
inline constexpr int16_t grInvalidMode = -10;
inline constexpr int16_t grError = -11;
inline constexpr int16_t grInvalidFont = -13;

// Fill patterns: the background colour, or the fill colour everywhere.
inline constexpr uint16_t EmptyFill = 0;
inline constexpr uint16_t SolidFill = 1;

// Line styles and widths.
inline constexpr uint16_t SolidLn = 0;
inline constexpr uint16_t DottedLn = 1;
inline constexpr uint16_t CenterLn = 2;
inline constexpr uint16_t DashedLn = 3;
inline constexpr uint16_t UserBitLn = 4;
inline constexpr uint16_t NormWidth = 1;
inline constexpr uint16_t ThickWidth = 3;

// Fonts, text direction and justification.
inline constexpr uint16_t DefaultFont = 0;
inline constexpr uint16_t SmallFont = 2;
inline constexpr uint16_t HorizDir = 0;
inline constexpr uint16_t LeftText = 0;
inline constexpr uint16_t CenterText = 1;
inline constexpr uint16_t RightText = 2;
inline constexpr uint16_t BottomText = 0;
inline constexpr uint16_t TopText = 2;

// How PutImage combines an image with the screen.
inline constexpr uint16_t NormalPut = 0;
inline constexpr uint16_t XORPut = 1;
inline constexpr uint16_t OrPut = 2;
inline constexpr uint16_t AndPut = 3;
inline constexpr uint16_t NotPut = 4;

inline constexpr int MaxColors = 15;

struct PaletteType {
  uint8_t Size;
  int8_t Colors[MaxColors + 1];  // hardware colour 0..63 of each entry; -1: leave as it is
};

struct TextSettingsType {
  uint16_t Font;
  uint16_t Direction;
  uint16_t CharSize;
  uint16_t Horiz;
  uint16_t Vert;
};

// A driver or font linked into the program, to register instead of loading it from a file.
struct BgiImage {
  const char* name;
};
extern const BgiImage EGAVGADriver;
extern const BgiImage LittFont;

// Makes a linked-in driver known to InitGraph; returns its driver number, or below 0.
int16_t RegisterBGIdriver(const BgiImage* driver);
// Makes a linked-in font known to SetTextStyle; returns its font number, or below 0.
int16_t RegisterBGIfont(const BgiImage* font);

// The graphics adapter of the machine and its best mode; driver below 0 when there is none.
void DetectGraph(int16_t& driver, int16_t& mode);
// Starts graphics with `driver` (Detect: the detected one) and `mode`; the driver is loaded
// from `path` unless registered. The result is left for GraphResult.
void InitGraph(int16_t& driver, int16_t& mode, std::string_view path);
// The result of the last operation that sets one (grOk or below 0), then grOk again.
int16_t GraphResult();
// Ends graphics and returns the screen to the text mode in effect before InitGraph.
void CloseGraph();

// Largest x and y of the screen.
int16_t GetMaxX();
int16_t GetMaxY();

// The drawing area; coordinates of drawing calls are relative to its top-left corner, and
// with `clip` nothing is drawn outside it. Corners inclusive.
void SetViewPort(int16_t x1, int16_t y1, int16_t x2, int16_t y2, bool clip);
// Fills the screen with colour 0 and resets the viewport to the whole screen.
void ClearDevice();

void SetColor(uint16_t colour);
uint16_t GetColor();
void SetFillStyle(uint16_t pattern, uint16_t colour);
void SetLineStyle(uint16_t style, uint16_t pattern, uint16_t thickness);

// Fills x1..x2 × y1..y2 (corners inclusive, either order) with the fill style; no outline.
void Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// A line in the drawing colour and line style, both ends included.
void Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// The outline of x1..x2 × y1..y2 in the drawing colour and line style.
void Rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void PutPixel(int16_t x, int16_t y, uint16_t colour);
uint16_t GetPixel(int16_t x, int16_t y);
// A circle of `radius` around (x, y) in the drawing colour, aspect 1:1.
void Circle(int16_t x, int16_t y, uint16_t radius);

void SetTextStyle(uint16_t font, uint16_t direction, uint16_t char_size);
void GetTextSettings(TextSettingsType& settings);
void SetTextJustify(uint16_t horizontal, uint16_t vertical);
// Draws `text` in the drawing colour and text style at (x, y), placed by the justification;
// with LeftText/TopText (x, y) is the top-left corner (for SmallFont the top of the capitals).
void OutTextXY(int16_t x, int16_t y, std::string_view text);
// How far OutTextXY advances over `text`, in pixels.
uint16_t TextWidth(std::string_view text);
// How tall the text style's characters are, in pixels.
uint16_t TextHeight(std::string_view text);

// The current mapping of palette entries to hardware colours.
void GetPalette(PaletteType& palette);
// Maps palette entry `entry` (0..15) to hardware colour `colour` (0..63); drawn pixels of that
// entry change at once.
void SetPalette(uint16_t entry, int16_t colour);
// Maps every entry whose colour in `palette` is not -1.
void SetAllPalette(const PaletteType& palette);

// Bytes that GetImage needs for the rectangle x1..x2 × y1..y2.
uint16_t ImageSize(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Copies the rectangle into `bitmap` (ImageSize bytes); pixels off the screen read as 0.
void GetImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, void* bitmap);
// Draws `bitmap` with its top-left corner at (x, y), combined by `mode`. Draws nothing when
// x or y is negative or the right edge would pass the viewport's; rows below it are cut off.
void PutImage(int16_t x, int16_t y, const void* bitmap, uint16_t mode);
