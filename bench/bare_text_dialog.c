/* The yardstick for saylet's start-up and rest: the least an SDL2 program does to show one
   line of text in a font the desktop chooses, with the desktop host's video settings (as in
   bare_sdl_window.c). fontconfig matches FAMILY, as for any program asking for it; SDL2_ttf
   opens the file at POINTS for 96 dots per inch and renders the line in its black-and-white
   mode; a borderless window gets a grey background with the line on it, presented once; then
   it waits for input until it is closed or a key is pressed, waking every WAIT_MS when given
   (as a program counting down does; with none it sleeps until input comes).
   Usage: bare_text_dialog FAMILY POINTS WIDTH HEIGHT [X Y [WAIT_MS]]   (centred without X, Y) */
#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <stdio.h>
#include <stdlib.h>

/* The file fontconfig picks for `family`, and the face's index in it; NULL when none. */
static char* MatchFont(const char* family, int* index) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, (const FcChar8*)family);
  FcConfigSubstitute(NULL, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(NULL, pattern, &result);
  FcPatternDestroy(pattern);
  FcChar8* file = NULL;
  char* path = NULL;
  if (match != NULL && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    path = SDL_strdup((const char*)file);
    FcPatternGetInteger(match, FC_INDEX, 0, index);
  }
  if (match != NULL) FcPatternDestroy(match);
  return path;
}

static int Fail(const char* what) {
  fprintf(stderr, "%s\n", what);
  return 1;
}

int main(int argc, char** argv) {
  if (argc != 5 && argc != 7 && argc != 8) {
    fprintf(stderr, "usage: %s FAMILY POINTS WIDTH HEIGHT [X Y [WAIT_MS]]\n", argv[0]);
    return 2;
  }
  const int points = atoi(argv[2]), width = atoi(argv[3]), height = atoi(argv[4]);
  const int x = argc >= 7 ? atoi(argv[5]) : (int)SDL_WINDOWPOS_CENTERED;
  const int y = argc >= 7 ? atoi(argv[6]) : (int)SDL_WINDOWPOS_CENTERED;
  const int wait_ms = argc == 8 ? atoi(argv[7]) : -1;
  int index = 0;
  char* path = MatchFont(argv[1], &index);
  if (path == NULL) return Fail("fontconfig found no font");
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return Fail(SDL_GetError());
  TTF_Font* font = TTF_OpenFontIndexDPI(path, points, index, 96, 96);
  if (font == NULL) return Fail(TTF_GetError());
  SDL_Window* window = SDL_CreateWindow("bare", x, y, width, height, SDL_WINDOW_BORDERLESS);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : NULL;
  const SDL_Color black = {0, 0, 0, 255};
  SDL_Surface* line = TTF_RenderText_Solid(font, "Thought number 350", black);
  if (surface == NULL || line == NULL) return Fail(SDL_GetError());
  SDL_FillRect(surface, NULL, SDL_MapRGB(surface->format, 192, 192, 192));
  SDL_Rect place = {(width - line->w) / 2, (height - line->h) / 2, line->w, line->h};
  SDL_BlitSurface(line, NULL, surface, &place);
  SDL_UpdateWindowSurface(window);
  for (;;) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, wait_ms) == 0) {
      if (wait_ms < 0) break; /* an error: a wait without end returns only with an event */
      continue;
    }
    if (event.type == SDL_QUIT || event.type == SDL_KEYDOWN) break;
  }
  TTF_Quit();
  SDL_Quit();
  return 0;
}
