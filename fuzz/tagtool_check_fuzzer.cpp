// Feeds arbitrary bytes to tagtool's check, show and list as a collection, under a code page the
// input's size picks: none of them may crash, every finding names a line the file has (or line
// 1 of an empty one), and nothing they print holds a control byte other than the line feeds that
// end their lines, in UTF-8 as in ASCII. The bounded reading of a file reads what it was given,
// as far as its bounds.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/host/tty/terminal_glyphs.h"
#include "platform/machine/code_page.h"
#include "platform/machine/machine.h"
#include "tools/tagtool/collection.h"
#include "tools/tagtool/collection_check.h"
#include "tools/tagtool/input.h"
#include "tools/tagtool/show.h"

namespace {

using taglines::fuzz::Check;

bool PrintableLines(const std::string& text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\n') || byte == 0x7F) return false;
  }
  return text.empty() || text.back() == '\n';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace tagtool = taglines::tagtool;
  const std::span<const uint8_t> bytes(data, size);

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  tagtool::MemorySource source(text);
  const tagtool::CollectionFile read = tagtool::ReadCollectionFile(source);
  Check(text.starts_with(read.bytes));
  Check((read.stop == tagtool::ReadStop::AtEnd) == (read.bytes.size() == size));

  const machine::CodePage page = machine::kCodePages[size % machine::kCodePages.size()];
  const tagtool::CheckCodePages pages{
      page, size % 2 == 0 ? machine::WindowsText::Ansi : machine::WindowsText::Oem};
  const tagtool::CheckReport report =
      tagtool::CheckCollection(bytes, tagtool::ReadStop::AtEnd, pages);
  size_t faults = 0;
  for (const tagtool::Finding& finding : report.findings) {
    Check(finding.line >= 1 && finding.line <= std::max<size_t>(report.lines, 1));
    if (!finding.note) ++faults;
  }
  Check(faults == report.faults);
  Check(PrintableLines(tagtool::FormatFindings("tags.dat", report.findings)));
  Check(PrintableLines(tagtool::CheckSummary("tags.dat", report, pages) + "\n"));

  const tagtool::Collection collection = tagtool::ReadCollection(bytes);
  Check(collection.sayings.size() <= 700 && collection.end <= size);
  Check(collection.sayings.size() + collection.lines_past_limit <= report.lines);
  taglines::tty::TerminalGlyphs ascii =
      taglines::tty::TerminalGlyphs::ForCodeset("ANSI_X3.4-1968", page);
  Check(PrintableLines(tagtool::ListSayings(collection, ascii)));
  taglines::tty::TerminalGlyphs utf8 = taglines::tty::TerminalGlyphs::Utf8(page);
  const std::string list = tagtool::ListSayings(collection, utf8);
  Check(PrintableLines(list));
  for (size_t number = 0; number <= collection.sayings.size() + 1; ++number) {
    const std::optional<std::string> shown = tagtool::ShowSaying(collection, number, utf8);
    Check(shown.has_value() == (number >= 1 && number <= collection.sayings.size()));
    if (shown) Check(PrintableLines(*shown) && list.find(*shown) != std::string::npos);
  }
  return 0;
}
