// When a program's first picture is finished, as the X server sees it: every top-level window
// is followed through the DAMAGE extension from its creation, and the first one mapped that
// can show anything is the program's. Each drawing into it is stamped as its event arrives,
// and the window's pixels are read after it; once nothing has been drawn for a while the
// picture has settled, and it was finished at the last drawing that changed a pixel (a
// program that draws the same picture again is on the screen from the first time). The same
// watch serves a program and its yardstick, so the two are timed alike; it waits for events
// in between and adds no load while a program starts.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace taglines::bench {

using Clock = std::chrono::steady_clock;

struct SettledPicture {
  unsigned long window = 0;  // the X window id
  int width = 0, height = 0;
  double finished_ms = 0;  // the last change, from the start time given to the watch
};

class PictureWatch {
 public:
  // Opens its own connection to X display `name` (such as ":3"); check ok() after.
  explicit PictureWatch(const std::string& name);
  ~PictureWatch();
  PictureWatch(const PictureWatch&) = delete;
  PictureWatch& operator=(const PictureWatch&) = delete;

  // Whether the display could be opened and has the DAMAGE and MIT-SHM extensions.
  bool ok() const;

  // Forgets every window event so far: call it before starting the program to watch.
  void Forget();

  // Waits up to `limit` for a top-level window created after Forget to be mapped, then follows
  // it until nothing has been drawn into it for `quiet`. Nullopt (having said why on standard
  // error) when no window came, no change was seen in it, or it did not settle in time.
  std::optional<SettledPicture> WaitForSettledPicture(Clock::time_point start,
                                                      std::chrono::milliseconds quiet,
                                                      std::chrono::seconds limit);

  // Waits up to `limit` for `window` to be destroyed (its program ended), so that the next
  // program starts on a screen without it.
  void WaitUntilGone(unsigned long window, std::chrono::seconds limit);

 private:
  struct Connection;
  std::unique_ptr<Connection> connection_;
};

}  // namespace taglines::bench
