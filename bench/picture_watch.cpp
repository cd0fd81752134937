// A damage object is made for each top-level window when it is created, before its program
// can map it and draw, so that no drawing goes unseen; it reports every rectangle drawn
// (XDamageReportRawRectangles), and the watch stamps the events as they arrive. The pixels
// come through one shared memory segment of the screen's size, made and touched once when the
// watch starts: reading a 1280 × 960 window then costs the server one copy, not 5 MB through
// the socket, and costs nothing to set up while a program is being timed.
#include "bench/picture_watch.h"

#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

// Xlib's macros (None among them) come last, after every header of ours.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>

namespace taglines::bench {
namespace {

// Counts X errors instead of ending the process, as Xlib's default handler would, while it
// lives: a window may go away at any moment while it is followed.
class ErrorTrap {
 public:
  explicit ErrorTrap(Display* x) : x_(x), previous_(XSetErrorHandler(Count)) { errors_ = 0; }
  ~ErrorTrap() {
    XSync(x_, False);
    XSetErrorHandler(previous_);
  }
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;
  // Whether an error came since the trap was set; waits for the server's answers first.
  bool Failed() {
    XSync(x_, False);
    return errors_ > 0;
  }

 private:
  static int Count(Display*, XErrorEvent*) {
    ++errors_;
    return 0;
  }
  static inline int errors_ = 0;
  Display* x_;
  XErrorHandler previous_;
};

// Waits up to `timeout` for an event, unless one is queued already (Xlib reads events into
// its queue while it waits for any reply, and then the socket has nothing more to tell).
void WaitForEvents(Display* x, Clock::duration timeout) {
  if (XEventsQueued(x, QueuedAlready) > 0) return;
  pollfd connection{ConnectionNumber(x), POLLIN, 0};
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(timeout).count();
  poll(&connection, 1, static_cast<int>(std::clamp<long long>(ms, 0, 1000) + 1));
}

}  // namespace

struct PictureWatch::Connection {
  Display* x = nullptr;
  int damage_event_base = 0;
  XShmSegmentInfo segment{};
  size_t segment_bytes = 0;
  bool attached = false;
  std::string shown;  // the followed window's pixels when last read, room made beforehand

  // The pixels of `window` (of the size and visual in `attributes`) in the segment, or nothing
  // when they could not be read; valid until the next reading.
  std::optional<std::string_view> Read(Window window, const XWindowAttributes& attributes) {
    XImage* image =
        XShmCreateImage(x, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap,
                        segment.shmaddr, &segment, static_cast<unsigned>(attributes.width),
                        static_cast<unsigned>(attributes.height));
    if (image == nullptr) return std::nullopt;
    const size_t bytes =
        static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(image->height);
    bool read = false;
    if (bytes <= segment_bytes) {
      ErrorTrap trap(x);
      read = XShmGetImage(x, window, image, 0, 0, AllPlanes) && !trap.Failed();
    }
    image->data = nullptr;  // the segment is not Xlib's to free
    XDestroyImage(image);
    if (!read) return std::nullopt;
    return std::string_view(segment.shmaddr, bytes);
  }
};

PictureWatch::PictureWatch(const std::string& name) : connection_(std::make_unique<Connection>()) {
  Connection& c = *connection_;
  c.x = XOpenDisplay(name.c_str());
  if (c.x == nullptr) return;
  int damage_error_base = 0;
  if (!XDamageQueryExtension(c.x, &c.damage_event_base, &damage_error_base) ||
      !XShmQueryExtension(c.x)) {
    return;
  }
  const int screen = DefaultScreen(c.x);
  c.segment_bytes = static_cast<size_t>(DisplayWidth(c.x, screen)) *
                    static_cast<size_t>(DisplayHeight(c.x, screen)) * 4;
  c.segment.shmid = shmget(IPC_PRIVATE, c.segment_bytes, IPC_CREAT | 0600);
  if (c.segment.shmid < 0) return;
  void* address = shmat(c.segment.shmid, nullptr, 0);
  // Marked for removal at once: it goes when the last process detaches, even after a crash.
  shmctl(c.segment.shmid, IPC_RMID, nullptr);
  if (address == reinterpret_cast<void*>(-1)) return;
  c.segment.shmaddr = static_cast<char*>(address);
  c.segment.readOnly = False;
  // The pages of both exist before anything is timed.
  std::memset(address, 0, c.segment_bytes);
  c.shown.assign(c.segment_bytes, '\0');
  ErrorTrap trap(c.x);
  XShmAttach(c.x, &c.segment);
  c.attached = !trap.Failed();
  XSelectInput(c.x, DefaultRootWindow(c.x), SubstructureNotifyMask);
  XSync(c.x, False);
}

PictureWatch::~PictureWatch() {
  Connection& c = *connection_;
  if (c.attached) XShmDetach(c.x, &c.segment);
  if (c.x != nullptr) XCloseDisplay(c.x);
  if (c.segment.shmaddr != nullptr) shmdt(c.segment.shmaddr);
}

bool PictureWatch::ok() const {
  return connection_->attached;
}

void PictureWatch::Forget() {
  XSync(connection_->x, True);
}

std::optional<SettledPicture> PictureWatch::WaitForSettledPicture(Clock::time_point start,
                                                                  std::chrono::milliseconds quiet,
                                                                  std::chrono::seconds limit) {
  Connection& c = *connection_;
  Display* x = c.x;
  // A damage object cannot be made for an input-only window, nor for one gone already.
  ErrorTrap trap(x);
  const Window root = DefaultRootWindow(x);
  const int damage_notify = c.damage_event_base + XDamageNotify;
  const auto end = start + limit;
  std::map<Window, Damage> damages;  // of every top-level window created since Forget
  Window window = 0;                 // the first of them mapped: the one followed
  XWindowAttributes attributes{};
  std::string& shown = c.shown;
  shown.clear();  // keeps its room
  Clock::time_point mapped{}, last_drawn{}, last_changed{};
  const char* failure = nullptr;
  for (;;) {
    const auto arrived = Clock::now();
    bool drawn = false;
    while (XPending(x) > 0) {
      XEvent event;
      XNextEvent(x, &event);
      if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
        damages.emplace(event.xcreatewindow.window,
                        XDamageCreate(x, event.xcreatewindow.window, XDamageReportRawRectangles));
      } else if (window == 0 && event.type == MapNotify && event.xmap.event == root &&
                 damages.count(event.xmap.window) > 0) {
        // An input-only window shows nothing: the program's picture is in another.
        if (XGetWindowAttributes(x, event.xmap.window, &attributes) &&
            attributes.c_class == InputOutput) {
          window = event.xmap.window;
          mapped = arrived;
        }
      } else if (window != 0 && event.type == ConfigureNotify &&
                 event.xconfigure.window == window) {
        attributes.width = event.xconfigure.width;
        attributes.height = event.xconfigure.height;
      } else if (window != 0 && event.type == damage_notify &&
                 reinterpret_cast<const XDamageNotifyEvent&>(event).drawable == window) {
        drawn = true;
      }
    }
    if (drawn) {
      last_drawn = arrived;
      const std::optional<std::string_view> pixels = c.Read(window, attributes);
      // A drawing whose pixels cannot be read counts as a change: the figure can only grow.
      if (!pixels || *pixels != shown) {
        last_changed = arrived;
        if (pixels) shown.assign(*pixels);
      }
      continue;  // what came while the pixels were read is in Xlib's queue, not on the socket
    }
    const auto now = Clock::now();
    const auto settled_since = std::max(mapped, last_drawn);
    if (window != 0 && now - settled_since >= quiet) break;
    if (now >= end) {
      failure = window != 0 ? "the window did not settle" : "no window appeared";
      break;
    }
    WaitForEvents(x, window != 0 ? settled_since + quiet - now : end - now);
  }
  if (window != 0 && last_changed == Clock::time_point{}) failure = "no change was seen";
  // A window that is gone took its damage object with it.
  for (const auto& [created, damage] : damages) XDamageDestroy(x, damage);
  if (failure != nullptr) {
    std::fprintf(stderr, "%s\n", failure);
    return std::nullopt;
  }
  SettledPicture picture;
  picture.window = window;
  picture.width = attributes.width;
  picture.height = attributes.height;
  picture.finished_ms = std::chrono::duration<double, std::milli>(last_changed - start).count();
  return picture;
}

void PictureWatch::WaitUntilGone(unsigned long window, std::chrono::seconds limit) {
  Display* x = connection_->x;
  const auto end = Clock::now() + limit;
  for (auto now = Clock::now(); now < end; now = Clock::now()) {
    while (XPending(x) > 0) {
      XEvent event;
      XNextEvent(x, &event);
      if (event.type == DestroyNotify && event.xdestroywindow.window == window) return;
    }
    WaitForEvents(x, end - now);
  }
}

}  // namespace taglines::bench
