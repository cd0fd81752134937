// Reading a collection through LoadQuotesFrom, with its line-start callback, so that the tool
// sees every saying exactly where and as the programs see it, and never parses the format
// a second time. Lines past the 700th are counted with the run-time's own line reading. A file
// is read a buffer at a time, watching for the bounds as its lines go by.
#include "tools/tagtool/collection.h"

#include <array>
#include <utility>

#include "platform/host/live/programs_folder.h"
#include "platform/machine/control_bytes.h"
#include "platform/runtime/text_file.h"
#include "programs/quotes/quotes.h"
#include "tools/tagtool/tool_error.h"

namespace taglines::tagtool {

namespace {

constexpr size_t kReadBytes = 64 * 1024;

}  // namespace

CollectionFile ReadCollectionFile(ByteSource& source) {
  CollectionFile file;
  std::string& bytes = file.bytes;
  // Room for the most it reads, taken up only as the bytes come (and never copied to grow).
  bytes.reserve(kMaxCollectionBytes + kReadBytes);
  size_t line_start = 0;
  bool after_ctrl_z = false;
  for (;;) {
    const size_t held = bytes.size();
    bytes.resize(held + kReadBytes);
    const size_t got = source.Read({bytes.data() + held, kReadBytes});
    bytes.resize(held + got);
    if (got == 0) return file;
    size_t at = held;
    for (; at < bytes.size() && !after_ctrl_z && at - line_start <= kMaxLineBytes; ++at) {
      const auto byte = static_cast<uint8_t>(bytes[at]);
      after_ctrl_z = byte == CtrlZ;
      // The LF of a CR LF belongs to the line end, not to the next line.
      if (byte == CarriageReturn || (byte == LineFeed && at == line_start && at > 0 &&
                                     static_cast<uint8_t>(bytes[at - 1]) == CarriageReturn)) {
        line_start = at + 1;
      }
    }
    if (!after_ctrl_z && at - line_start > kMaxLineBytes) {
      bytes.resize(line_start + kMaxLineBytes);
      file.stop = ReadStop::LongLine;
      return file;
    }
    if (bytes.size() > kMaxCollectionBytes) {
      bytes.resize(kMaxCollectionBytes);
      file.stop = ReadStop::Size;
      return file;
    }
  }
}

std::string StopFinding(ReadStop stop) {
  switch (stop) {
    case ReadStop::AtEnd:
      return "";
    case ReadStop::LongLine:
      return "does not end within " + std::to_string(kMaxLineBytes / 1024) +
             " KiB: tagtool reads no further";
    case ReadStop::Size:
      return "the file does not end within " + std::to_string(kMaxCollectionBytes >> 20) +
             " MiB: tagtool reads no further";
  }
  return "";
}

Collection ReadCollection(std::span<const uint8_t> bytes, ReadStop stop) {
  Collection collection;
  collection.stop = stop;
  std::vector<uint8_t> slots(QuoteBlockSize);
  QuoteTable table{slots.data(), 0, QuoteSlotKind::LengthCounted};
  TextFile file;
  TextOpenBytes(file, bytes);
  std::vector<size_t> starts;
  LoadQuotesFrom(table, file, QuoteFailurePolicy::KeepWhatWasRead,
                 [&starts](size_t line_start) { starts.push_back(line_start); });
  for (int16_t number = 1; number <= table.Count; ++number) {
    const QuoteText quote = QuoteAt(table, number);
    collection.sayings.push_back(
        {starts[static_cast<size_t>(number - 1)],
         std::string(reinterpret_cast<const char*>(quote.Characters), quote.Length)});
  }
  // The programs stop at the 700th line; the rest is only counted, from where they stopped.
  const size_t stopped = TextOffset(file);
  TextFile rest;
  TextOpenBytes(rest, bytes.subspan(stopped));
  std::array<uint8_t, 1> unused{};
  while (!TextAtEnd(rest)) {
    TextReadLine(rest, unused.data(), 0);
    ++collection.lines_past_limit;
  }
  collection.end = stopped + TextOffset(rest);
  return collection;
}

std::vector<std::string> SayingTexts(std::string_view collection) {
  std::vector<std::string> texts;
  const auto* bytes = reinterpret_cast<const uint8_t*>(collection.data());
  for (Saying& saying : ReadCollection({bytes, collection.size()}).sayings) {
    texts.push_back(std::move(saying.text));
  }
  return texts;
}

std::span<const uint8_t> WrittenLine(std::span<const uint8_t> bytes, const Collection& collection,
                                     size_t index) {
  const size_t start = collection.sayings[index].start;
  size_t end = start;
  while (end < collection.end && bytes[end] != CarriageReturn && bytes[end] != CtrlZ) ++end;
  return bytes.subspan(start, end - start);
}

std::filesystem::path ProgramsCollection() {
  const ProgramsFolder chosen = ChooseProgramsFolder(ThisProcessFolderSources(), QuoteFileName);
  if (!chosen.problem.empty()) throw ToolError(chosen.problem);
  if (const std::optional<std::string> path = CollectionIn(chosen.folder, QuoteFileName)) {
    return *path;
  }
  std::string folders;
  for (const std::string& folder : chosen.looked_in)
    folders += (folders.empty() ? "" : ", ") + folder;
  throw ToolError("no " + std::string(QuoteFileName) + " in " + folders +
                  " (name a FILE, or set TAGLINES_DIR)");
}

}  // namespace taglines::tagtool
