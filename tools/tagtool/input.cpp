// Inputs read with read(2) through a buffer the reader owns, so that an endless input (a FIFO,
// /dev/zero) costs no more memory than a short one, and the default action of a signal (Ctrl+C)
// ends a read that waits. A line is looked for with memchr, and a line too long to hold is
// passed over the same way, a buffer at a time.
#include "tools/tagtool/input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "tools/tagtool/tool_error.h"

namespace taglines::tagtool {

namespace {

// Opened as they are: no program started later inherits them, and on Windows no CR LF is read
// as LF.
#ifdef _WIN32
constexpr int kOpenFlags = O_RDONLY | O_BINARY | O_NOINHERIT;
using ReadCount = unsigned;  // what the C library's read takes there
#else
constexpr int kOpenFlags = O_RDONLY | O_CLOEXEC;
using ReadCount = size_t;
#endif

// What one read asks for. With kMaxLineBytes held at most, the buffer always has this room.
constexpr size_t kReadBytes = 128 * 1024;

}  // namespace

size_t MemorySource::Read(std::span<char> into) {
  const size_t count = std::min(into.size(), rest_.size());
  std::memcpy(into.data(), rest_.data(), count);
  rest_.remove_prefix(count);
  return count;
}

InputFile::InputFile() : name_("standard input"), descriptor_(STDIN_FILENO), owned_(false) {}

InputFile::InputFile(const std::string& path)
    : name_(path), descriptor_(open(path.c_str(), kOpenFlags)), owned_(true) {
  if (descriptor_ < 0) throw ToolError(path + ": " + std::strerror(errno));
  struct stat status {};
  if (fstat(descriptor_, &status) == 0 && S_ISDIR(status.st_mode)) {
    close(descriptor_);
    throw ToolError(path + ": is a folder");
  }
}

InputFile::~InputFile() {
  if (owned_) close(descriptor_);
}

size_t InputFile::Read(std::span<char> into) {
  for (;;) {
    const ssize_t got = read(descriptor_, into.data(), static_cast<ReadCount>(into.size()));
    if (got >= 0) return static_cast<size_t>(got);
    if (errno != EINTR) throw ToolError(name_ + ": " + std::strerror(errno));
  }
}

LineReader::LineReader(ByteSource& source) : source_(source), held_(kMaxLineBytes + kReadBytes) {}

bool LineReader::Next(InputLine& line) {
  for (;;) {
    const void* found = std::memchr(held_.buffer.data() + scanned_, '\n', held_.end - scanned_);
    if (found != nullptr) {
      const size_t stop =
          static_cast<size_t>(static_cast<const char*>(found) - held_.buffer.data());
      const size_t start = held_.begin;
      held_.begin = scanned_ = stop + 1;
      if (skipping_) {
        skipping_ = false;
        continue;
      }
      line = {{held_.buffer.data() + start, stop - start}, false};
      return true;
    }
    scanned_ = held_.end;
    if (skipping_) {
      held_.begin = held_.end;
    } else if (held_.end - held_.begin > kMaxLineBytes) {
      line = {{held_.buffer.data() + held_.begin, kMaxLineBytes}, true};
      held_.begin += kMaxLineBytes;
      skipping_ = true;
      return true;
    }
    if (!Fill()) {
      if (skipping_ || held_.begin == held_.end) return false;
      line = {{held_.buffer.data() + held_.begin, held_.end - held_.begin}, false};
      held_.begin = scanned_ = held_.end;
      return true;
    }
  }
}

bool LineReader::Fill() {
  scanned_ -= held_.begin;  // kept in step with the bytes it counts, which move to the front
  return held_.Refill(source_);
}

bool HeldBytes::Refill(ByteSource& source) {
  std::memmove(buffer.data(), buffer.data() + begin, end - begin);
  end -= begin;
  begin = 0;
  if (ended) return false;
  const size_t got = source.Read({buffer.data() + end, buffer.size() - end});
  end += got;
  ended = got == 0;
  return !ended;
}

}  // namespace taglines::tagtool
