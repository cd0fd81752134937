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
    : name_(path), descriptor_(open(path.c_str(), O_RDONLY | O_CLOEXEC)), owned_(true) {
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
    const ssize_t got = read(descriptor_, into.data(), into.size());
    if (got >= 0) return static_cast<size_t>(got);
    if (errno != EINTR) throw ToolError(name_ + ": " + std::strerror(errno));
  }
}

LineReader::LineReader(ByteSource& source) : source_(source), buffer_(kMaxLineBytes + kReadBytes) {}

bool LineReader::Next(InputLine& line) {
  for (;;) {
    const void* found = std::memchr(buffer_.data() + scanned_, '\n', end_ - scanned_);
    if (found != nullptr) {
      const size_t stop = static_cast<size_t>(static_cast<const char*>(found) - buffer_.data());
      const size_t start = begin_;
      begin_ = scanned_ = stop + 1;
      if (skipping_) {
        skipping_ = false;
        continue;
      }
      line = {{buffer_.data() + start, stop - start}, false};
      return true;
    }
    scanned_ = end_;
    if (skipping_) {
      begin_ = end_;
    } else if (end_ - begin_ > kMaxLineBytes) {
      line = {{buffer_.data() + begin_, kMaxLineBytes}, true};
      begin_ += kMaxLineBytes;
      skipping_ = true;
      return true;
    }
    if (!Fill()) {
      if (skipping_ || begin_ == end_) return false;
      line = {{buffer_.data() + begin_, end_ - begin_}, false};
      begin_ = scanned_ = end_;
      return true;
    }
  }
}

bool LineReader::Fill() {
  if (ended_) return false;
  std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
  scanned_ -= begin_;
  end_ -= begin_;
  begin_ = 0;
  const size_t got = source_.Read({buffer_.data() + end_, buffer_.size() - end_});
  end_ += got;
  ended_ = got == 0;
  return !ended_;
}

}  // namespace taglines::tagtool
