// tagtool: makes, checks and previews a collection ("tags.dat").
//
//   tagtool import [--from text|fortune] [--encoding NAME] [--codepage N] [--long skip|keep]
//                  [--pick N [--seed S]] [-o FILE [--force]] [FILE...]
//   tagtool check [--quiet] [--codepage N] [FILE]
//   tagtool show [--codepage N] N [FILE]
//   tagtool list [--codepage N] [FILE]
//
// Without --codepage, each works in the machine's code page, as the programs would run
// (TAGLINES_CODEPAGE, else the locale's language's).
// Errors are one line on standard error; exit status 2 for a usage or file error. Every input
// is read as a stream, and no signal is caught: Ctrl+C ends any command at once, even one
// waiting for a FIFO's writer or reading a file that never ends.
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/host/tty/terminal_glyphs.h"
#include "platform/machine/code_page.h"
#include "platform/machine/machine.h"
#include "tools/tagtool/collection.h"
#include "tools/tagtool/collection_check.h"
#include "tools/tagtool/import.h"
#include "tools/tagtool/input.h"
#include "tools/tagtool/show.h"
#include "tools/tagtool/tool_error.h"

namespace {

using taglines::tagtool::kExitError;
using taglines::tagtool::ToolError;

constexpr const char* kUsage =
    "Usage: tagtool import [--from text|fortune] [--encoding NAME] [--codepage N]\n"
    "                      [--long skip|keep] [--pick N [--seed S]] [-o FILE [--force]]\n"
    "                      [FILE...]\n"
    "       tagtool check [--quiet] [--codepage N] [FILE]\n"
    "       tagtool show [--codepage N] N [FILE]\n"
    "       tagtool list [--codepage N] [FILE]\n"
    "       tagtool --help | --version\n";

constexpr const char* kHelp =
    "Makes, checks and previews a collection of sayings (tags.dat) for linequote, deskquote\n"
    "and saylet.\n"
    "\n"
    "  import  turns UTF-8 text (one saying a line, or fortune files with --from fortune)\n"
    "          into a collection, on standard output or into FILE with -o\n"
    "  check   lists every line a program will show other than as written; exit 1 if any\n"
    "  show    prints saying N as linequote shows it\n"
    "  list    prints every saying, numbered\n"
    "\n"
    "Without FILE, check, show and list read the collection the programs would find.\n"
    "A collection is in one code page, N: 437, 737, 850, 852, 855, 857, 866 or 1125; without\n"
    "--codepage, the machine's (TAGLINES_CODEPAGE, else the one the locale's language needs).\n";

// The whole number `text`, at least `least`; throws naming `option` otherwise.
uint64_t NumberOf(const std::string& option, const std::string& text, uint64_t least) {
  uint64_t number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (text.empty() || error != std::errc() || stop != end || number < least) {
    const std::string bound = least == 0 ? "" : " of at least " + std::to_string(least);
    throw ToolError(option + " takes a whole number" + bound + ", not '" + text + "'");
  }
  return number;
}

// The value of `option` named by `value` among `choices`; throws naming them otherwise.
template <typename Value>
Value Choose(const std::string& option, const std::string& value,
             std::initializer_list<std::pair<const char*, Value>> choices) {
  std::string names;
  for (const auto& [name, choice] : choices) {
    if (value == name) return choice;
    names += (names.empty() ? "" : " or ") + std::string(name);
  }
  throw ToolError(option + " takes " + names + ", not '" + value + "'");
}

// The code page `text` names, for `option`; throws naming the code pages otherwise.
machine::CodePage CodePageOf(const std::string& option, const std::string& text) {
  if (const std::optional<machine::CodePage> page = machine::CodePageNumbered(text)) return *page;
  std::string numbers;
  for (const machine::CodePage page : machine::kCodePages) {
    numbers += (numbers.empty() ? "" : ", ") + std::to_string(machine::CodePageNumber(page));
  }
  throw ToolError(option + " takes one of " + numbers + ", not '" + text + "'");
}

// The code page a command works in: the one of its --codepage, else the machine's, which is
// looked up (and a bad TAGLINES_CODEPAGE reported) only then.
machine::CodePage ChosenCodePage(const std::optional<machine::CodePage>& given) {
  return given ? *given : machine::CodePageFromEnvironment();
}

// Sets the --codepage of a command that has one.
template <typename Command>
void TakeCodePage(Command& command, const std::string& option, const std::string& value) {
  command.code_page = CodePageOf(option, value);
}

// One option of a command, as its table of options lists it.
template <typename Command>
struct Option {
  std::string_view name;
  bool takes_value;  // the argument after it, whatever it looks like
  // Sets in `command` what `option` asks for, with its `value` (empty for an option that
  // takes none); throws ToolError for a value it does not take.
  void (*handle)(Command& command, const std::string& option, const std::string& value);
};

// How a command's arguments read: an argument of two characters or more that starts with '-'
// is an option of `options`, any other an operand.
template <typename Command>
struct Syntax {
  std::span<const Option<Command>> options;
  // Takes an operand; throws ToolError for one the command has no room for.
  void (*operand)(Command& command, const std::string& argument);
  bool double_dash_ends_options = false;  // every argument after a "--" is an operand
  std::string_view unknown_for = "";      // what an unknown option is named as unknown for
};

// The command that `arguments` (those after the command's name) ask for by `syntax`; throws
// ToolError for a usage error, at the first argument that makes one.
template <typename Command>
Command Parsed(const Syntax<Command>& syntax, std::span<const std::string> arguments) {
  Command command;
  bool only_operands = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (only_operands || argument.size() < 2 || argument[0] != '-') {
      syntax.operand(command, argument);
      continue;
    }
    if (syntax.double_dash_ends_options && argument == "--") {
      only_operands = true;
      continue;
    }
    const auto option =
        std::find_if(syntax.options.begin(), syntax.options.end(),
                     [&argument](const Option<Command>& each) { return each.name == argument; });
    if (option == syntax.options.end()) {
      throw ToolError("unknown option '" + argument + "'" + std::string(syntax.unknown_for) +
                      " (try tagtool --help)");
    }
    if (!option->takes_value) {
      option->handle(command, argument, {});
    } else if (i + 1 == arguments.size()) {
      throw ToolError(argument + " needs a value");
    } else {
      option->handle(command, argument, arguments[++i]);
    }
  }
  return command;
}

// What tagtool import is asked to do.
struct ImportCommand {
  taglines::tagtool::ImportOptions options;
  std::optional<machine::CodePage> code_page;  // --codepage's
  bool seeded = false;                         // options.seed is the user's
  std::vector<std::string> files;              // "-" for standard input
  std::string output;                          // empty for standard output
  bool force = false;
};

using taglines::tagtool::ImportFormat;
using taglines::tagtool::LongSayings;

constexpr Option<ImportCommand> kImportOptions[] = {
    {"--from", true,
     [](ImportCommand& command, const std::string& option, const std::string& value) {
       command.options.format = Choose<ImportFormat>(
           option, value, {{"text", ImportFormat::Text}, {"fortune", ImportFormat::Fortune}});
     }},
    {"--encoding", true,
     [](ImportCommand& command, const std::string&, const std::string& value) {
       command.options.encoding = value;
     }},
    {"--codepage", true, TakeCodePage<ImportCommand>},
    {"--long", true,
     [](ImportCommand& command, const std::string& option, const std::string& value) {
       command.options.long_sayings = Choose<LongSayings>(
           option, value, {{"skip", LongSayings::Skip}, {"keep", LongSayings::Cut}});
     }},
    {"--pick", true,
     [](ImportCommand& command, const std::string& option, const std::string& value) {
       // Past what size_t holds (a 32-bit build) is as far past MaxQuotes as anything.
       command.options.pick =
           static_cast<size_t>(std::min<uint64_t>(NumberOf(option, value, 1), SIZE_MAX));
     }},
    {"--seed", true,
     [](ImportCommand& command, const std::string& option, const std::string& value) {
       command.options.seed = NumberOf(option, value, 0);
       command.seeded = true;
     }},
    {"-o", true,
     [](ImportCommand& command, const std::string&, const std::string& value) {
       command.output = value;
     }},
    {"--force", false,
     [](ImportCommand& command, const std::string&, const std::string&) { command.force = true; }},
};

constexpr Syntax<ImportCommand> kImportSyntax{
    .options = kImportOptions,
    .operand = [](ImportCommand& command,
                  const std::string& file) { command.files.push_back(file); },
    .double_dash_ends_options = true,
    .unknown_for = " for import",
};

// import's options and files from `arguments` (those after "import"); throws ToolError for a
// usage error.
ImportCommand ParseImport(std::span<const std::string> arguments) {
  ImportCommand command = Parsed(kImportSyntax, arguments);
  if (command.seeded && command.options.pick == 0) throw ToolError("--seed needs --pick");
  if (command.force && command.output.empty()) throw ToolError("--force needs -o FILE");
  // Without a seed of the user's, the summary names the one drawn, to repeat the pick by.
  if (!command.seeded) command.options.seed = std::random_device{}();
  if (command.files.empty()) command.files.emplace_back("-");
  command.options.code_page = ChosenCodePage(command.code_page);
  return command;
}

// What check, show and list are asked to do, each of one collection.
struct CheckCommand {
  std::string file;  // empty for the one the programs find
  bool quiet = false;
  std::optional<machine::CodePage> code_page;
};

struct ShowCommand {
  std::string file;
  std::string digits;  // the saying's number as it was written, for the messages
  size_t number = 0;
  std::optional<machine::CodePage> code_page;
};

struct ListCommand {
  std::string file;
  std::optional<machine::CodePage> code_page;
};

// Takes the one FILE that check, show and list may have.
template <typename Command>
void TakeFileOperand(Command& command, const std::string& argument) {
  if (!command.file.empty()) throw ToolError("more than one FILE (try tagtool --help)");
  command.file = argument;
}

constexpr Option<CheckCommand> kCheckOptions[] = {
    {"--quiet", false,
     [](CheckCommand& command, const std::string&, const std::string&) { command.quiet = true; }},
    {"--codepage", true, TakeCodePage<CheckCommand>},
};
constexpr Option<ShowCommand> kShowOptions[] = {{"--codepage", true, TakeCodePage<ShowCommand>}};
constexpr Option<ListCommand> kListOptions[] = {{"--codepage", true, TakeCodePage<ListCommand>}};

constexpr Syntax<CheckCommand> kCheckSyntax{.options = kCheckOptions,
                                            .operand = TakeFileOperand<CheckCommand>};
// show's first operand is the saying's number, its second the FILE.
constexpr Syntax<ShowCommand> kShowSyntax{
    .options = kShowOptions, .operand = [](ShowCommand& command, const std::string& argument) {
      if (command.digits.empty()) {
        command.digits = argument;
      } else {
        TakeFileOperand(command, argument);
      }
    }};
constexpr Syntax<ListCommand> kListSyntax{.options = kListOptions,
                                          .operand = TakeFileOperand<ListCommand>};

// show's number and FILE from `arguments` (those after "show"); throws ToolError for a usage
// error.
ShowCommand ParseShow(std::span<const std::string> arguments) {
  ShowCommand command = Parsed(kShowSyntax, arguments);
  const std::string& digits = command.digits;
  if (digits.empty()) throw ToolError("show needs a saying's number (try tagtool --help)");
  if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) {
    throw ToolError("'" + digits + "' is not a saying's number");
  }
  command.number = std::stoul(digits);
  return command;
}

// Writes `text` to standard output; a failed write is a file error.
void Print(const std::string& text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    throw ToolError(std::string("standard output: ") + std::strerror(errno));
  }
}

// `lines` (UTF-8, each ended by a line feed) in `glyphs`' character set, as linequote writes
// text: a glyph the terminal lacks as a likeness or '?', and no control but the line feeds.
std::string ForTerminal(std::string_view lines, taglines::tty::TerminalGlyphs& glyphs) {
  std::string out;
  for (size_t end; (end = lines.find('\n')) != std::string_view::npos;) {
    glyphs.AppendText(lines.substr(0, end), out);
    out += '\n';
    lines.remove_prefix(end + 1);
  }
  glyphs.AppendText(lines, out);
  return out;
}

// Reads the inputs of `command` one after the other, each as a stream, writes the collection
// to standard output or whole into the -o file, and sums up on standard error.
void RunImport(const ImportCommand& command) {
  const std::string& output = command.output;
  // Refused now, not after inputs that may take long or never end.
  if (!output.empty()) taglines::tagtool::CheckOutputFile(output, command.force);
  taglines::tagtool::Importer importer(command.options);
  std::vector<std::string> names;
  for (const std::string& file : command.files) {
    std::optional<taglines::tagtool::InputFile> input;
    if (file == "-") {
      input.emplace();
    } else {
      input.emplace(file);
    }
    importer.Read(input->name(), *input);
    names.push_back(input->name());
  }
  const taglines::tagtool::ImportResult result = importer.Finish();
  if (output.empty()) {
    Print(result.collection);
  } else {
    taglines::tagtool::WriteFileWhole(output, result.collection, command.force);
  }
  std::fprintf(stderr, "tagtool: %s\n",
               taglines::tagtool::ImportSummary(result.counts, names, command.options).c_str());
}

// As much of the collection named by `file` (the one the programs find when it is empty) as
// tagtool reads; `name` is set to the path it was read from.
taglines::tagtool::CollectionFile ReadNamedCollection(const std::string& file, std::string& name) {
  name = file.empty() ? taglines::tagtool::ProgramsCollection().string() : file;
  taglines::tagtool::InputFile input(name);
  return taglines::tagtool::ReadCollectionFile(input);
}

// The collection as the programs read what tagtool read of it.
taglines::tagtool::Collection ReadShownCollection(const std::string& file, std::string& name) {
  const taglines::tagtool::CollectionFile read = ReadNamedCollection(file, name);
  const auto* bytes = reinterpret_cast<const uint8_t*>(read.bytes.data());
  return taglines::tagtool::ReadCollection({bytes, read.bytes.size()}, read.stop);
}

// "NAME:LINE: why" for a reading of `collection` (of the file `name`) that stopped before the
// file's end, LINE being the line it stopped in.
std::string StoppedAt(const std::string& name, const taglines::tagtool::Collection& collection) {
  const size_t line = collection.sayings.size() + collection.lines_past_limit;
  return name + ":" + std::to_string(line) + ": " + taglines::tagtool::StopFinding(collection.stop);
}

// How check names characters on the terminal of `glyphs`: as themselves where it writes each
// as itself (UTF-8, a Windows console), else by code point. Any other character set writes a
// character beyond ASCII as one byte of its own, so one character tells which it is.
taglines::tagtool::CharacterNames NamesFor(taglines::tty::TerminalGlyphs& glyphs) {
  std::string shown;
  glyphs.AppendText("\u25D9", shown);
  return shown == "\u25D9" ? taglines::tagtool::CharacterNames::AsThemselves
                           : taglines::tagtool::CharacterNames::ByCodePoint;
}

// Checks the collection of `command`; the exit status: 0, or kExitFindings for a fault found.
int RunCheck(const CheckCommand& command) {
  std::string name;
  const taglines::tagtool::CollectionFile read = ReadNamedCollection(command.file, name);
  const auto* bytes = reinterpret_cast<const uint8_t*>(read.bytes.data());
  const taglines::tagtool::CheckCodePages pages{ChosenCodePage(command.code_page),
                                                machine::WindowsTextFromEnvironment()};
  // Only the findings' own characters are written, whatever the code page.
  taglines::tty::TerminalGlyphs glyphs =
      taglines::tty::TerminalGlyphs::ForEnvironment(machine::CodePage::Cp437);
  const taglines::tagtool::CheckReport report = taglines::tagtool::CheckCollection(
      {bytes, read.bytes.size()}, read.stop, pages, NamesFor(glyphs));
  if (!command.quiet) {
    Print(ForTerminal(taglines::tagtool::FormatFindings(name, report.findings), glyphs));
    std::fprintf(stderr, "tagtool: %s\n",
                 ForTerminal(taglines::tagtool::CheckSummary(name, report, pages), glyphs).c_str());
  }
  return report.faults == 0 ? 0 : taglines::tagtool::kExitFindings;
}

// Prints the saying of `command`; throws ToolError when the collection has none of that
// number.
void RunShow(const ShowCommand& command) {
  const size_t number = command.number;
  const std::string& digits = command.digits;
  std::string name;
  const taglines::tagtool::Collection collection = ReadShownCollection(command.file, name);
  taglines::tty::TerminalGlyphs glyphs =
      taglines::tty::TerminalGlyphs::ForEnvironment(ChosenCodePage(command.code_page));
  const std::optional<std::string> shown =
      taglines::tagtool::ShowSaying(collection, number, glyphs);
  if (!shown) {
    const size_t sayings = collection.sayings.size();
    const size_t lines = sayings + collection.lines_past_limit;
    if (number > lines && collection.stop != taglines::tagtool::ReadStop::AtEnd) {
      throw ToolError(StoppedAt(name, collection));
    }
    if (number > sayings && number <= lines) {
      throw ToolError(name + ": line " + digits +
                      " is past the 700th, which the programs never show");
    }
    throw ToolError(name + " has no saying " + digits + " (it has " + std::to_string(sayings) +
                    ")");
  }
  Print(*shown);
}

// Prints every saying of the collection of `command`, numbered, and on standard error what
// they leave out.
void RunList(const ListCommand& command) {
  std::string name;
  const taglines::tagtool::Collection collection = ReadShownCollection(command.file, name);
  taglines::tty::TerminalGlyphs glyphs =
      taglines::tty::TerminalGlyphs::ForEnvironment(ChosenCodePage(command.code_page));
  Print(taglines::tagtool::ListSayings(collection, glyphs));
  if (collection.lines_past_limit > 0) {
    std::fprintf(stderr, "tagtool: %s: %zu more lines past the 700th are never shown\n",
                 name.c_str(), collection.lines_past_limit);
  }
  if (collection.stop != taglines::tagtool::ReadStop::AtEnd) {
    std::fprintf(stderr, "tagtool: %s\n", StoppedAt(name, collection).c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // The same bytes in and out as on Linux: no LF written as CR LF, no CR LF read as LF, no
  // Ctrl+Z taken for the end. (The arguments are UTF-8 by the program's manifest.)
  for (FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
#endif
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // The machine names the program it reports a bad setting of.
  machine::TheMachine().program_name = "tagtool";
  try {
    if (arguments.empty()) throw ToolError("no command (try tagtool --help)");
    const std::string& command = arguments[0];
    if (command == "--help") {
      std::fputs(kUsage, stdout);
      std::fputs("\n", stdout);
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (command == "--version") {
      std::puts("tagtool (Taglines) " TAGLINES_VERSION);
      return 0;
    }
    const std::span<const std::string> operands = std::span(arguments).subspan(1);
    if (command == "import") {
      RunImport(ParseImport(operands));
      return 0;
    }
    if (command == "check") return RunCheck(Parsed(kCheckSyntax, operands));
    if (command == "show") {
      RunShow(ParseShow(operands));
      return 0;
    }
    if (command == "list") {
      RunList(Parsed(kListSyntax, operands));
      return 0;
    }
    throw ToolError("unknown command '" + command + "' (try tagtool --help)");
  } catch (const ToolError& error) {
    std::fprintf(stderr, "tagtool: %s\n", error.what());
    return kExitError;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tagtool: %s\n", error.what());
    return kExitError;
  }
}
