// The calls into the page's script. Each hands the script a view of the module's memory or a
// string; the script keeps nothing of the memory past the call, since it may move as it grows.
#include "platform/host/web/web_page.h"

#include <emscripten.h>

#include <string>

namespace taglines::web {

namespace {

// clang-format off
EM_JS(int, JsCollectionBytes, (), {
  return Module.taglinesPage.collection.length;
});
EM_JS(void, JsCopyCollection, (uint8_t* to), {
  HEAPU8.set(Module.taglinesPage.collection, to);
});
EM_JS(void, JsShowGraphicsScreen, (int graphics), {
  Module.taglinesPage.showGraphicsScreen(graphics !== 0);
});
EM_JS(void, JsPresentScreen, (const uint8_t* rgba, int bytes), {
  Module.taglinesPage.presentScreen(HEAPU8.subarray(rgba, rgba + bytes));
});
EM_JS(void, JsPresentWindow, (double id, int left, int top, int width, int height,
                              const uint8_t* rgba, int visible), {
  Module.taglinesPage.presentWindow(id, left, top, width, height,
                                    HEAPU8.subarray(rgba, rgba + width * height * 4),
                                    visible !== 0);
});
EM_JS(void, JsRemoveWindow, (double id), {
  Module.taglinesPage.removeWindow(id);
});
EM_JS(void, JsShowText, (const char* utf8, int bytes), {
  Module.taglinesPage.showText(UTF8ToString(utf8, bytes));
});
EM_JS(void, JsSayWords, (const char* utf8, int bytes), {
  Module.taglinesPage.sayWords(UTF8ToString(utf8, bytes));
});
EM_ASYNC_JS(void, JsShowMessageBox, (const char* text, int text_bytes, const char* caption,
                                     int caption_bytes), {
  await Module.taglinesPage.showMessageBox(UTF8ToString(text, text_bytes),
                                           UTF8ToString(caption, caption_bytes));
});
EM_JS(void, JsBeep, (), {
  Module.taglinesPage.beep();
});
EM_JS(void, JsToggleFullScreen, (const char* selector), {
  Module.taglinesPage.toggleFullScreen(UTF8ToString(selector));
});
EM_JS(void, JsPagePointToPixel, (const char* selector, int width, int height, double client_x,
                                 double client_y, int* out), {
  const box = document.querySelector(UTF8ToString(selector)).getBoundingClientRect();
  const x = Math.floor((client_x - box.left) * width / Math.max(box.width, 1));
  const y = Math.floor((client_y - box.top) * height / Math.max(box.height, 1));
  HEAP32[out >> 2] = x;
  HEAP32[(out >> 2) + 1] = y;
});
// One wait at a time: the program has one thread, and it is in this wait until it resolves.
EM_ASYNC_JS(void, JsWaitForWakeUp, (int timeout_ms), {
  await new Promise((resolve) => {
    const timer = timeout_ms >= 0 ? setTimeout(resolve, timeout_ms) : null;
    Module.taglinesWake = () => {
      if (timer !== null) clearTimeout(timer);
      resolve();
    };
  });
  Module.taglinesWake = null;
});
// The browser's own calendar: the C library's localtime on the web first works out the time
// zone's names from the browser's date strings, a millisecond of the program's start.
EM_JS(void, JsLocalTime, (int* out), {
  const now = new Date();
  HEAP32[out >> 2] = now.getFullYear();
  HEAP32[(out >> 2) + 1] = now.getMonth() + 1;
  HEAP32[(out >> 2) + 2] = now.getDate();
  HEAP32[(out >> 2) + 3] = now.getDay();
  HEAP32[(out >> 2) + 4] =
    ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 1000 +
    now.getMilliseconds();
});
EM_JS(void, JsWakeUp, (), {
  if (Module.taglinesWake) Module.taglinesWake();
});
// clang-format on

int Bytes(std::string_view text) {
  return static_cast<int>(text.size());
}

}  // namespace

std::vector<uint8_t> PageCollection() {
  std::vector<uint8_t> bytes(static_cast<size_t>(JsCollectionBytes()));
  JsCopyCollection(bytes.data());
  return bytes;
}

void ShowGraphicsScreen(bool graphics) {
  JsShowGraphicsScreen(graphics ? 1 : 0);
}

void PresentScreen(const uint8_t* rgba) {
  JsPresentScreen(rgba, 640 * 480 * 4);
}

void PresentWindow(uintptr_t id, int left, int top, int width, int height, const uint8_t* rgba,
                   bool visible) {
  JsPresentWindow(static_cast<double>(id), left, top, width, height, rgba, visible ? 1 : 0);
}

void RemoveWindow(uintptr_t id) {
  JsRemoveWindow(static_cast<double>(id));
}

void ShowText(std::string_view utf8) {
  JsShowText(utf8.data(), Bytes(utf8));
}

void SayWords(std::string_view utf8) {
  JsSayWords(utf8.data(), Bytes(utf8));
}

void ShowMessageBox(std::string_view text_utf8, std::string_view caption_utf8) {
  JsShowMessageBox(text_utf8.data(), Bytes(text_utf8), caption_utf8.data(), Bytes(caption_utf8));
}

void Beep() {
  JsBeep();
}

void ToggleFullScreen(const char* selector) {
  JsToggleFullScreen(selector);
}

void PagePointToPixel(const char* selector, int width, int height, double client_x, double client_y,
                      int& x, int& y) {
  int out[2] = {0, 0};
  JsPagePointToPixel(selector, width, height, client_x, client_y, out);
  x = out[0];
  y = out[1];
}

void WaitForWakeUp(int timeout_ms) {
  JsWaitForWakeUp(timeout_ms);
}

void WakeUp() {
  JsWakeUp();
}

machine::LocalTime PageLocalTime() {
  int parts[5] = {};
  JsLocalTime(parts);
  machine::LocalTime time;
  time.year = static_cast<uint16_t>(parts[0]);
  time.month = static_cast<uint8_t>(parts[1]);
  time.day = static_cast<uint8_t>(parts[2]);
  time.weekday = static_cast<uint8_t>(parts[3]);
  time.milliseconds_since_midnight = static_cast<uint32_t>(parts[4]);
  return time;
}

double PageMilliseconds() {
  return emscripten_get_now();
}

}  // namespace taglines::web
