// tagtool check: every line of a collection that a program shows other than as written, and
// why, found on the programs' own reading of it under the machine's code page and saylet's
// reading of its text; and whether another code page would show the collection's letters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/code_page.h"
#include "platform/machine/machine.h"
#include "tools/tagtool/collection.h"

namespace taglines::tagtool {

enum class FindingKind : uint8_t {
  TooLong,             // over 80 characters: the rest is cut off
  PastLimit,           // after the 700th line
  LoneLineFeed,        // an LF without a CR in front stays in the saying
  LoneCarriageReturn,  // a CR without an LF behind ends the line early
  EarlyEnd,            // a Ctrl-Z with more text after it ends the file
  ZeroByte,            // saylet ends the saying at a zero byte
  // A byte that linequote (the machine's code page) and saylet (its Windows counterpart) show
  // differently: a note, since every letter beyond ASCII of a DOS collection is one, as saylet
  // was made. None when saylet reads its text in the machine's code page.
  CodePageDifference,
  // deskquote breaks the line inside a word: a note, since the saying still shows whole, and
  // any collection of ordinary text has such lines.
  WordBroken,
  EmptyLine,
  // More than half the characters are '?', as an import writes what the code page lacks: a
  // note, since a '?' may be meant.
  MostlyUnknown,
  NoSayings,  // the programs show an empty saying
  Unending,   // the file goes on past what tagtool reads of it (collection.h)
  // Most bytes beyond ASCII read as words in another code page and not in this one: a note,
  // on the first line that holds one, naming that code page.
  OtherCodePage,
};

struct Finding {
  size_t line;  // from 1, as the programs count lines
  FindingKind kind;
  std::string what;   // one line of UTF-8 without control characters
  bool note = false;  // told, but no fault of the collection: it leaves the exit status 0
};

struct CheckReport {
  std::vector<Finding> findings;  // in the order of their lines
  size_t faults = 0;              // findings that are not notes
  size_t lines = 0;  // lines of the file, counting one that holds just the ending Ctrl-Z
};

// What the programs show a collection's bytes as: linequote and deskquote in the machine's code
// page, saylet in its Windows counterpart or, with TAGLINES_WINTEXT=oem, in the machine's too.
struct CheckCodePages {
  machine::CodePage machine = machine::CodePage::Cp437;
  machine::WindowsText windows_text = machine::WindowsText::Ansi;
};

// How a finding names a character it tells of: as itself, for a terminal that shows every
// character (UTF-8), or by its code point (U+00A3), which any terminal shows, where a likeness
// or '?' would tell nothing of it.
enum class CharacterNames : uint8_t { AsThemselves, ByCodePoint };

// The findings of the collection `bytes`, which are the whole file, or its start as far as a
// reading that stopped at `stop` read it, under `pages`, naming characters by `names`.
CheckReport CheckCollection(std::span<const uint8_t> bytes, ReadStop stop = ReadStop::AtEnd,
                            const CheckCodePages& pages = {},
                            CharacterNames names = CharacterNames::AsThemselves);

// The findings as "FILE:LINE: what" lines ("FILE:LINE: note: what" for a note).
std::string FormatFindings(std::string_view file, const std::vector<Finding>& findings);

// One line, without "tagtool: " in front or a line end, that sums up `report` of the collection
// `file` and names the code pages it was checked under.
std::string CheckSummary(std::string_view file, const CheckReport& report,
                         const CheckCodePages& pages);

}  // namespace taglines::tagtool
