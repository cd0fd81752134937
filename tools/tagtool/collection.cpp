// Reading a collection through LoadQuotesFrom, with its line-start callback, so that the tool
// sees every saying exactly where and as the programs see it, and never parses the format
// a second time. Lines past the 700th are counted with the run-time's own line reading.
#include "tools/tagtool/collection.h"

#include <array>
#include <utility>

#include "platform/host/live/programs_folder.h"
#include "platform/runtime/text_file.h"
#include "programs/quotes/quotes.h"
#include "tools/tagtool/tool_error.h"

namespace taglines::tagtool {

namespace {

constexpr uint8_t kCarriageReturn = 0x0D;
constexpr uint8_t kCtrlZ = 0x1A;

}  // namespace

Collection ReadCollection(std::span<const uint8_t> bytes) {
  Collection collection;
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
  while (end < collection.end && bytes[end] != kCarriageReturn && bytes[end] != kCtrlZ) ++end;
  return bytes.subspan(start, end - start);
}

std::filesystem::path ProgramsCollection() {
  const ProgramsFolder chosen = ChooseProgramsFolder(ThisProcessFolderSources());
  if (!chosen.problem.empty()) throw ToolError(chosen.problem);
  if (const std::optional<std::string> path = CollectionIn(chosen.folder)) return *path;
  std::string folders;
  for (const std::string& folder : chosen.looked_in)
    folders += (folders.empty() ? "" : ", ") + folder;
  throw ToolError("no tags.dat in " + folders + " (name a FILE, or set TAGLINES_DIR)");
}

}  // namespace taglines::tagtool
