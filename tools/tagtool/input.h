// Where tagtool's inputs come from: files, standard input, FIFOs and devices read piece by
// piece, or bytes already in memory, behind one interface; and the splitting of an input into
// lines in bounded memory, however long a line goes on.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace taglines::tagtool {

// The longest line tagtool holds: far past anything a saying can be (80 characters), so a line
// longer than this is long whatever it holds, and what comes after this much of it is skipped.
inline constexpr size_t kMaxLineBytes = 64 * 1024;

// A stream of bytes, read front to back.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Fills the front of `into` (not empty) with the next bytes and returns how many; 0 only at
  // the end. Throws ToolError ("name: why") when the bytes cannot be read.
  virtual size_t Read(std::span<char> into) = 0;
};

// Bytes in memory (not owned; they must outlive the reading).
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : rest_(bytes) {}
  size_t Read(std::span<char> into) override;

 private:
  std::string_view rest_;
};

// A file opened for reading, or standard input. Opening a FIFO waits for its writer.
class InputFile : public ByteSource {
 public:
  // Standard input (left open at the end).
  InputFile();
  // Throws ToolError "path: why" when it cannot be opened, or names a folder.
  explicit InputFile(const std::string& path);
  ~InputFile() override;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // The path as given, or "standard input", for messages.
  const std::string& name() const { return name_; }
  size_t Read(std::span<char> into) override;

 private:
  std::string name_;
  int descriptor_;
  bool owned_;  // closed at the end
};

// The bytes of a source that a reader holds, [begin, end) of a buffer of fixed size.
struct HeldBytes {
  explicit HeldBytes(size_t size) : buffer(size) {}

  // Moves the held bytes to the front of the buffer (begin becomes 0) and reads more behind
  // them; false at the end of `source`.
  bool Refill(ByteSource& source);

  std::vector<char> buffer;
  size_t begin = 0;
  size_t end = 0;
  bool ended = false;
};

// One line of an input: its bytes without the LF that ended it, or the first kMaxLineBytes
// bytes of a line that goes on past them (whose rest is skipped unread, however long).
struct InputLine {
  std::string_view bytes;  // valid until the next line is read
  bool overlong = false;
};

// The lines of a source, read through one buffer of fixed size.
class LineReader {
 public:
  explicit LineReader(ByteSource& source);

  // Sets `line` to the next line; false at the end of the source. A last line without an LF
  // is a line; an empty source has none.
  bool Next(InputLine& line);

 private:
  // Reads more into the buffer behind what is held, moving that to the front first; false at
  // the end of the source.
  bool Fill();

  ByteSource& source_;
  HeldBytes held_;         // the next line starts at its begin
  size_t scanned_ = 0;     // [held_.begin, scanned_) holds no LF
  bool skipping_ = false;  // the rest of an overlong line is still to be passed over
};

}  // namespace taglines::tagtool
