/* The yardstick for deskquote's start-up and rest: the least an SDL2 program does to show a
   picture, with the desktop host's video settings (X11; framebuffer acceleration off, so the
   window surface is a shared memory image; the screen saver allowed, so SDL does not ask the
   session bus to inhibit it). It fills its window surface once, presents it, and waits for
   input until it is closed or a key is pressed. With --hide-pointer it also hides the
   desktop's pointer over its window, as a program that draws a pointer of its own must, by
   the cheapest means SDL has on X: a colour cursor of one clear pixel.
   Usage: bare_sdl_window [--hide-pointer] WIDTH HEIGHT [X Y]   (centred without X and Y) */
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Sets a cursor of one clear pixel on every window of the program. */
static void HidePointer(void) {
  SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Cursor* clear = NULL;
  if (pixel != NULL) {
    SDL_FillRect(pixel, NULL, 0);
    clear = SDL_CreateColorCursor(pixel, 0, 0);
    SDL_FreeSurface(pixel);
  }
  if (clear != NULL) SDL_SetCursor(clear);
}

int main(int argc, char** argv) {
  const char* program = argv[0];
  const int hide_pointer = argc > 1 && strcmp(argv[1], "--hide-pointer") == 0;
  if (hide_pointer) {
    --argc;
    ++argv;
  }
  if (argc != 3 && argc != 5) {
    fprintf(stderr, "usage: %s [--hide-pointer] WIDTH HEIGHT [X Y]\n", program);
    return 2;
  }
  const int width = atoi(argv[1]), height = atoi(argv[2]);
  const int x = argc == 5 ? atoi(argv[3]) : (int)SDL_WINDOWPOS_CENTERED;
  const int y = argc == 5 ? atoi(argv[4]) : (int)SDL_WINDOWPOS_CENTERED;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    fprintf(stderr, "%s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare", x, y, width, height, SDL_WINDOW_SHOWN);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : NULL;
  if (surface == NULL) {
    fprintf(stderr, "%s\n", SDL_GetError());
    return 1;
  }
  if (hide_pointer) HidePointer();
  SDL_FillRect(surface, NULL, SDL_MapRGB(surface->format, 0, 0, 170));
  SDL_UpdateWindowSurface(window);
  SDL_Event event;
  while (SDL_WaitEvent(&event) && event.type != SDL_QUIT && event.type != SDL_KEYDOWN) {
  }
  SDL_Quit();
  return 0;
}
