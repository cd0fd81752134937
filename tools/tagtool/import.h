// tagtool import: sayings in UTF-8 text (one a line) or in fortune files (entries between
// lines of a lone '%') made into a collection the programs read as written: in one of the
// machine's code pages, CR LF line ends, at most MaxQuoteLength characters a saying and MaxQuotes
// sayings. The inputs are read as streams, keeping only what a collection can hold, so an import
// costs the same memory for any size of input. Also the summary the tool gives of an import, and
// the writing of a file that never leaves half of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/code_page.h"
#include "tools/tagtool/input.h"

namespace taglines::tagtool {

enum class ImportFormat : uint8_t { Text, Fortune };
enum class LongSayings : uint8_t { Skip, Cut };

struct ImportOptions {
  ImportFormat format = ImportFormat::Text;
  std::string encoding;  // iconv's name for the inputs' encoding; empty for UTF-8
  machine::CodePage code_page = machine::CodePage::Cp437;  // the collection's
  LongSayings long_sayings = LongSayings::Skip;
  size_t pick = 0;    // above 0: at most this many (up to MaxQuotes) drawn at random
  uint64_t seed = 0;  // the draw's seed; the same seed and inputs draw the same sayings
};

// An input held in memory.
struct ImportInput {
  std::string name;  // for messages: the path as given, or "standard input"
  std::string bytes;
};

struct ImportCounts {
  size_t read = 0;  // sayings found, blank ones not counted
  size_t written = 0;
  size_t transliterated = 0;  // written sayings with a character put into its nearest letters
  size_t unknown = 0;         // characters of written sayings with no likeness, written as '?'
  size_t long_skipped = 0;    // left out for being longer than MaxQuoteLength
  size_t long_cut = 0;        // written cut to MaxQuoteLength
  size_t unshowable = 0;      // left out for holding no letter or digit in the code page
  size_t not_picked = 0;      // left out by the draw
};

struct ImportResult {
  std::string collection;            // the bytes of the collection file
  std::vector<std::string> sayings;  // what it holds, in order, in the code page
  ImportCounts counts;
};

// An import under way: inputs are read one after the other, each as a stream, and only the
// sayings the collection can still hold are kept (with a pick, a draw in one pass that keeps
// their order), each converted to the code page only once it is kept.
class Importer {
 public:
  // Throws ToolError for a pick of more than MaxQuotes, or when iconv lacks the code page.
  explicit Importer(const ImportOptions& options);
  ~Importer();
  Importer(const Importer&) = delete;
  Importer& operator=(const Importer&) = delete;

  // Reads the sayings of the input called `name` from `source` to its end. Throws ToolError
  // for an encoding iconv does not know, for input that is not of its encoding ("name:line:
  // ...") and, without a pick, at the first saying past MaxQuotes ("name:line: ...").
  void Read(const std::string& name, ByteSource& source);

  // The collection of the sayings kept, in the order they were read.
  ImportResult Finish();

 private:
  class Collector;
  ImportOptions options_;
  std::unique_ptr<Collector> collector_;
};

// The collection made of `inputs`, in their order, as an Importer makes it.
ImportResult ImportSayings(const std::vector<ImportInput>& inputs, const ImportOptions& options);

// The one line, without "tagtool: " in front, that tells what an import of the inputs named
// `names` read, wrote (in which code page) and left out, and why.
std::string ImportSummary(const ImportCounts& counts, const std::vector<std::string>& names,
                          const ImportOptions& options);

// Throws ToolError, before an import reads anything, where WriteFileWhole(`path`, ...,
// `replace`) would refuse `path` as it is now: with the writer's own reason when it is no plain
// file of one name, "exists already" for a file without `replace`, and the folder's name when
// the folder it goes in does not exist.
void CheckOutputFile(const std::string& path, bool replace);

// Writes `bytes` whole to the file `path` names, through symbolic links (see
// tools/common/whole_file.h). Throws ToolError, leaving everything as it was, when it fails,
// when `path` is not a plain file of one name, or when it exists and `replace` is false.
void WriteFileWhole(const std::string& path, std::string_view bytes, bool replace);

}  // namespace taglines::tagtool
