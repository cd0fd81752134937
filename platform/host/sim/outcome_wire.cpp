// The wire format of an outcome: a header (a mark, the length of the rest, a checksum of the
// rest) and then the fields in the order `Fields` lists them. A value of a plain type goes as
// its bytes; a string or a vector of plain values as a count and their bytes; a list of
// records as a count and each record's fields. Parent and child are the same binary, so the
// bytes of plain types mean the same on both ends.
#include "platform/host/sim/outcome_wire.h"

#include <concepts>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

namespace taglines::sim {
namespace {

// What goes on the wire byte for byte must be plain data, or its bytes are no copy of it.
template <typename T>
constexpr bool kCopiedByteWise = std::is_trivially_copyable_v<T>;

struct Header {
  uint64_t mark;
  uint64_t size;  // bytes after the header
  uint64_t checksum;
};
static_assert(kCopiedByteWise<Header>);
constexpr uint64_t kMark = 0x314D495353474154;  // "TAGSSIM1" in memory order

// Word-wise FNV-1a. Every step is a bijection of the running value, so a change of any
// single word always changes the result.
uint64_t Checksum(std::string_view bytes) {
  constexpr uint64_t kPrime = 0x100000001B3;
  uint64_t hash = 0xCBF29CE484222325;
  size_t at = 0;
  for (; at + sizeof(uint64_t) <= bytes.size(); at += sizeof(uint64_t)) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    hash = (hash ^ word) * kPrime;
  }
  for (; at < bytes.size(); ++at) hash = (hash ^ static_cast<uint8_t>(bytes[at])) * kPrime;
  return hash;
}

class Writer {
 public:
  Writer() : out_(sizeof(Header), '\0') {}

  template <typename T>
  bool Value(const T& value) {
    static_assert(kCopiedByteWise<T>);
    out_.append(reinterpret_cast<const char*>(&value), sizeof value);
    return true;
  }
  // A string or a vector of plain values.
  template <typename Sequence>
  bool Values(const Sequence& values) {
    using Element = typename Sequence::value_type;
    static_assert(kCopiedByteWise<Element>);
    Value(uint64_t{values.size()});
    out_.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(Element));
    return true;
  }
  // A vector of records, each written by `fields`.
  template <typename Sequence, typename EachFields>
  bool Records(const Sequence& records, EachFields fields) {
    Value(uint64_t{records.size()});
    for (const auto& record : records) fields(record);
    return true;
  }

  std::string Finish() && {
    const std::string_view body = std::string_view(out_).substr(sizeof(Header));
    const Header header{kMark, body.size(), Checksum(body)};
    std::memcpy(out_.data(), &header, sizeof header);
    return std::move(out_);
  }

 private:
  std::string out_;
};

// Reads what Writer wrote; every call is false once the bytes do not fit what is asked for.
class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}

  template <typename T>
  bool Value(T& value) {
    static_assert(kCopiedByteWise<T>);
    if (Left() < sizeof value) return false;
    std::memcpy(&value, in_.data() + at_, sizeof value);
    at_ += sizeof value;
    return true;
  }
  template <typename Sequence>
  bool Values(Sequence& values) {
    using Element = typename Sequence::value_type;
    static_assert(kCopiedByteWise<Element>);
    uint64_t count = 0;
    if (!Value(count) || count > Left() / sizeof(Element)) return false;
    values.resize(count);
    const size_t size = count * sizeof(Element);
    if (size != 0) std::memcpy(values.data(), in_.data() + at_, size);  // data() may be null
    at_ += size;
    return true;
  }
  // Every record takes at least one byte, so a count beyond the bytes left is damage, and
  // is refused before it can ask for an enormous vector.
  template <typename Sequence, typename EachFields>
  bool Records(Sequence& records, EachFields fields) {
    uint64_t count = 0;
    if (!Value(count) || count > Left()) return false;
    records.resize(count);
    for (auto& record : records) {
      if (!fields(record)) return false;
    }
    return true;
  }

  bool Finished() const { return at_ == in_.size(); }

 private:
  size_t Left() const { return in_.size() - at_; }

  std::string_view in_;
  size_t at_ = 0;
};

// `Record` is `T` for the reader and `const T` for the writer.
template <typename Record, typename T>
concept Is = std::same_as<std::remove_const_t<Record>, T>;

// One `Fields` for each record: the one description of its place on the wire. Each binds
// every member of its record by position, so a member added to the record stops this file
// compiling until it is put on the wire too. They are listed parts first, since each may only
// name those above it.

template <typename Visitor, Is<win::ControlSummary> Record>
bool Fields(Visitor& v, Record& control) {
  auto& [id, text] = control;
  return v.Value(id) && v.Values(text);
}

template <typename Visitor, Is<win::WindowSummary> Record>
bool Fields(Visitor& v, Record& window) {
  auto& [id, title, frame, visible, topmost, three_d, controls] = window;
  return v.Value(id) && v.Values(title) && v.Value(frame) && v.Value(visible) && v.Value(topmost) &&
         v.Value(three_d) &&
         v.Records(controls, [&v](auto& control) { return Fields(v, control); });
}

template <typename Visitor, Is<win::Picture> Record>
bool Fields(Visitor& v, Record& picture) {
  auto& [width, height, pixels] = picture;
  return v.Value(width) && v.Value(height) && v.Values(pixels);
}

template <typename Visitor, Is<DesktopPicture> Record>
bool Fields(Visitor& v, Record& desktop) {
  auto& [milliseconds, picture, windows] = desktop;
  return v.Value(milliseconds) && Fields(v, picture) &&
         v.Records(windows, [&v](auto& window) { return Fields(v, window); });
}

template <typename Visitor, Is<VgaPicture> Record>
bool Fields(Visitor& v, Record& snapshot) {
  // Member by member: the record as a whole has padding, whose bytes are no one's.
  auto& [poll, vga, mouse] = snapshot;
  return v.Value(poll) && v.Value(vga) && v.Value(mouse);
}

template <typename Visitor, Is<MessageBoxShown> Record>
bool Fields(Visitor& v, Record& box) {
  auto& [milliseconds, text, caption, style] = box;
  return v.Value(milliseconds) && v.Values(text) && v.Values(caption) && v.Value(style);
}

template <typename Visitor, Is<machine::TextScreen> Record>
bool Fields(Visitor& v, Record& text) {
  auto& [mode, columns, rows, reports_rows, memory, cursor_row, cursor_column] = text;
  return v.Value(mode) && v.Value(columns) && v.Value(rows) && v.Value(reports_rows) &&
         v.Values(memory) && v.Value(cursor_row) && v.Value(cursor_column);
}

template <typename Visitor, Is<SimOutcome> Record>
bool Fields(Visitor& v, Record& outcome) {
  auto& [exit_code, signal, wait_status, standard_output, text, beeps, mode_sets, vga, mouse,
         graphics_screen_open, polls, elapsed_us, snapshots, desktop_snapshots, message_boxes] =
      outcome;
  return v.Value(exit_code) && v.Value(signal) && v.Value(wait_status) &&
         v.Values(standard_output) && Fields(v, text) && v.Value(beeps) && v.Value(mode_sets) &&
         v.Value(vga) && v.Value(mouse) && v.Value(graphics_screen_open) && v.Value(polls) &&
         v.Value(elapsed_us) &&
         v.Records(snapshots, [&v](auto& snapshot) { return Fields(v, snapshot); }) &&
         v.Records(desktop_snapshots, [&v](auto& desktop) { return Fields(v, desktop); }) &&
         v.Records(message_boxes, [&v](auto& box) { return Fields(v, box); });
}

}  // namespace

std::string EncodeOutcome(const SimOutcome& outcome) {
  Writer writer;
  Fields(writer, outcome);
  return std::move(writer).Finish();
}

std::optional<SimOutcome> DecodeOutcome(std::string_view bytes) {
  Header header;
  if (bytes.size() < sizeof header) return std::nullopt;
  std::memcpy(&header, bytes.data(), sizeof header);
  const std::string_view body = bytes.substr(sizeof header);
  if (header.mark != kMark || header.size != body.size() || header.checksum != Checksum(body)) {
    return std::nullopt;
  }
  Reader reader(body);
  SimOutcome outcome;
  if (!Fields(reader, outcome) || !reader.Finished()) return std::nullopt;
  return outcome;
}

}  // namespace taglines::sim
