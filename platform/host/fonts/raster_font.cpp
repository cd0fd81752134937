// fontconfig picks the file, as it would for any desktop program asking for the family; the
// file is read into memory in one go and SDL2_ttf opens it from there (through a file it seeks
// and reads thousands of times). SDL2_ttf renders each character alone in its black-and-white
// mode, so every pixel is either inked or not and the same font always gives the same glyphs,
// whenever each is rendered. A glyph is cut to its cell of advance by line height, as the
// dialog manager draws text cell after cell.
#include "platform/host/fonts/raster_font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/windows/ansi_code_page.h"

namespace taglines::fonts {
namespace {

constexpr unsigned kDotsPerInch = 96;

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

struct FontDeleter {
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using Font = std::unique_ptr<TTF_Font, FontDeleter>;

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// SDL2_ttf started for as long as a font of ours is open; it counts starts and stops, so
// another user's start is left alone.
class TtfSession {
 public:
  TtfSession() : ok_(TTF_Init() == 0) {}
  ~TtfSession() {
    if (ok_) TTF_Quit();
  }
  TtfSession(const TtfSession&) = delete;
  TtfSession& operator=(const TtfSession&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_;
};

struct FontFile {
  std::string path;
  int index = 0;  // the face within a collection
};

// The file fontconfig chooses for `family`, after the same substitutions as for any program.
std::optional<FontFile> MatchFontFile(std::string_view family) {
  Pattern pattern(FcPatternCreate());
  if (!pattern) return std::nullopt;
  // Added as a plain string rather than parsed, so that a name with ':' or '-' stays a name.
  const std::string name(family);
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  if (!FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern)) return std::nullopt;
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
  if (!match || result != FcResultMatch) return std::nullopt;
  FcChar8* file = nullptr;
  if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  FontFile found{reinterpret_cast<const char*>(file), 0};
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &found.index);
  return found;
}

// Font files run to a few megabytes; anything past this is not one.
constexpr off_t kMaxFontFileBytes = off_t{64} << 20;

// The whole of the regular file at `path`; nullopt when it cannot be read or is too large.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::vector<uint8_t>> bytes;
  struct stat status {};
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
      status.st_size <= kMaxFontFileBytes) {
    bytes.emplace(static_cast<size_t>(status.st_size));
    size_t filled = 0;
    while (filled < bytes->size()) {
      const ssize_t got = read(fd, bytes->data() + filled, bytes->size() - filled);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      filled += static_cast<size_t>(got);
    }
    if (filled < bytes->size()) bytes.reset();  // shrunk while being read
  }
  close(fd);
  return bytes;
}

struct Cell {
  int height = 0;
  int ascent = 0;
};

// Whether pixel (x, y) of a solid rendering is inked: its palette index is not the
// background's 0.
bool Inked(const SDL_Surface& surface, int x, int y) {
  const auto* row = static_cast<const uint8_t*>(surface.pixels) + y * surface.pitch;
  return row[x] != 0;
}

// `character` as the text renderer draws it from a pen position at the cell's top left, cut to
// the cell; nullopt when the font has nothing to draw for it.
std::optional<win::RasterFont::Glyph> RenderGlyph(TTF_Font* font, const Cell& cell,
                                                  char32_t character) {
  if (TTF_GlyphIsProvided32(font, character) == 0) return std::nullopt;
  int min_x = 0, max_x = 0, min_y = 0, max_y = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, character, &min_x, &max_x, &min_y, &max_y, &advance) != 0) {
    return std::nullopt;
  }
  win::RasterFont::Glyph glyph;
  glyph.advance = static_cast<uint8_t>(std::clamp(advance, 0, 255));
  const int width = glyph.advance;
  glyph.coverage.assign(static_cast<size_t>(width * cell.height), 0);
  if (width == 0) return glyph;
  // A glyph with no ink (a space) renders as blank, or not at all.
  Surface rendered(TTF_RenderGlyph32_Solid(font, character, SDL_Color{255, 255, 255, 255}));
  if (!rendered) return glyph;
  if (SDL_MUSTLOCK(rendered.get())) SDL_LockSurface(rendered.get());
  // The renderer shifts the whole line right when a glyph reaches left of the pen, and down
  // when one reaches above the ascent; the cell starts where the pen did.
  const int pen_x = std::max(0, -min_x);
  const int pen_y = std::max(0, max_y - cell.ascent);
  for (int y = 0; y < cell.height; ++y) {
    const int source_y = y + pen_y;
    if (source_y >= rendered->h) break;
    for (int x = 0; x < width; ++x) {
      const int source_x = x + pen_x;
      if (source_x >= rendered->w) break;
      if (Inked(*rendered, source_x, source_y)) {
        glyph.coverage[static_cast<size_t>(y * width + x)] = 1;
      }
    }
  }
  if (SDL_MUSTLOCK(rendered.get())) SDL_UnlockSurface(rendered.get());
  return glyph;
}

// What a character the font cannot show looks like: a hollow box as wide as an 'n' and as tall
// as an 'H', standing on the baseline.
win::RasterFont::Glyph MissingGlyph(TTF_Font* font, const Cell& cell) {
  int advance = 0, top = 0;
  int unused = 0;
  if (TTF_GlyphMetrics32(font, U'n', &unused, &unused, &unused, &unused, &advance) != 0) {
    advance = std::max(cell.height / 2, 3);
  }
  if (TTF_GlyphMetrics32(font, U'H', &unused, &unused, &unused, &top, &unused) != 0) {
    top = cell.ascent * 3 / 4;
  }
  win::RasterFont::Glyph glyph;
  glyph.advance = static_cast<uint8_t>(std::clamp(advance, 3, 255));
  const int width = glyph.advance;
  glyph.coverage.assign(static_cast<size_t>(width * cell.height), 0);
  const int left = 1, right = width - 2;
  const int first_row = std::clamp(cell.ascent - top, 0, cell.height - 1);
  const int last_row = std::clamp(cell.ascent - 1, first_row, cell.height - 1);
  for (int y = first_row; y <= last_row; ++y) {
    for (int x = left; x <= right; ++x) {
      const bool edge = y == first_row || y == last_row || x == left || x == right;
      if (edge) glyph.coverage[static_cast<size_t>(y * width + x)] = 1;
    }
  }
  return glyph;
}

bool IsControl(char32_t character) {
  return character < 0x20 || character == 0x7F;
}

// An open outline font that renders the glyphs of the subset's text code page when the subset
// asks for them.
// Members are destroyed in reverse: the font before the bytes it reads and the session it
// needs.
class TtfRenderer final : public win::RasterFont::Renderer {
 public:
  TtfRenderer(std::unique_ptr<TtfSession> session, std::vector<uint8_t> file, Font font, Cell cell)
      : session_(std::move(session)), file_(std::move(file)), font_(std::move(font)), cell_(cell) {}

  win::RasterFont::Glyph Render(uint8_t code) override {
    if (code == 0) return {};  // the string's end draws nothing
    const char32_t character = win::TextCharacter(code);
    std::optional<win::RasterFont::Glyph> glyph;
    if (character != 0 && !IsControl(character)) glyph = RenderGlyph(font_.get(), cell_, character);
    return glyph ? std::move(*glyph) : MissingGlyph(font_.get(), cell_);
  }

 private:
  std::unique_ptr<TtfSession> session_;
  std::vector<uint8_t> file_;
  Font font_;
  Cell cell_;
};

}  // namespace

std::optional<win::RasterFont> LoadRasterFont(std::string_view family, int16_t points) {
  const std::optional<FontFile> file = MatchFontFile(family);
  if (!file || points <= 0) return std::nullopt;
  std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(file->path);
  if (!bytes) return std::nullopt;
  auto session = std::make_unique<TtfSession>();
  if (!session->ok()) return std::nullopt;
  SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  if (source == nullptr) return std::nullopt;
  // The font reads `bytes` for as long as it is open: they move into the renderer with it,
  // and a moved vector keeps its buffer where it was.
  Font font(TTF_OpenFontIndexDPIRW(source, 1, points, file->index, kDotsPerInch, kDotsPerInch));
  if (!font) return std::nullopt;
  TTF_SetFontKerning(font.get(), 0);  // each glyph stands alone in a raster font

  const Cell cell{TTF_FontHeight(font.get()), TTF_FontAscent(font.get())};
  if (cell.height <= 0 || cell.height > INT16_MAX) return std::nullopt;
  win::RasterFont raster;
  raster.height = static_cast<int16_t>(cell.height);
  raster.renderer =
      std::make_shared<TtfRenderer>(std::move(session), std::move(*bytes), std::move(font), cell);
  return raster;
}

}  // namespace taglines::fonts
