// tagtool: makes, checks and previews a collection ("tags.dat").
//
//   tagtool import [--from text|fortune] [--encoding NAME] [--long skip|keep]
//                  [--pick N [--seed S]] [-o FILE [--force]] [FILE...]
//   tagtool check [--quiet] [FILE]
//   tagtool show N [FILE]
//   tagtool list [FILE]
//
// Errors are one line on standard error; exit status 2 for a usage or file error. Every input
// is read as a stream, and no signal is caught: Ctrl+C ends any command at once, even one
// waiting for a FIFO's writer or reading a file that never ends.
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
#include <utility>
#include <vector>

#include "platform/host/tty/terminal_glyphs.h"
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
    "Usage: tagtool import [--from text|fortune] [--encoding NAME] [--long skip|keep]\n"
    "                      [--pick N [--seed S]] [-o FILE [--force]] [FILE...]\n"
    "       tagtool check [--quiet] [FILE]\n"
    "       tagtool show N [FILE]\n"
    "       tagtool list [FILE]\n"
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
    "Without FILE, check, show and list read the collection the programs would find.\n";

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

// What tagtool import is asked to do.
struct ImportCommand {
  taglines::tagtool::ImportOptions options;
  std::vector<std::string> files;  // "-" for standard input
  std::string output;              // empty for standard output
  bool force = false;
};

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

// import's options and files from `arguments` (the command first); throws ToolError for a
// usage error.
ImportCommand ParseImport(const std::vector<std::string>& arguments) {
  using taglines::tagtool::ImportFormat;
  using taglines::tagtool::LongSayings;
  ImportCommand command;
  taglines::tagtool::ImportOptions& options = command.options;
  bool seeded = false;
  bool only_files = false;
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const auto value = [&]() -> const std::string& {
      if (i + 1 == arguments.size()) throw ToolError(argument + " needs a value");
      return arguments[++i];
    };
    if (only_files || argument == "-" || !argument.starts_with('-')) {
      command.files.push_back(argument);
    } else if (argument == "--") {
      only_files = true;
    } else if (argument == "--from") {
      options.format = Choose<ImportFormat>(
          argument, value(), {{"text", ImportFormat::Text}, {"fortune", ImportFormat::Fortune}});
    } else if (argument == "--encoding") {
      options.encoding = value();
    } else if (argument == "--long") {
      options.long_sayings = Choose<LongSayings>(
          argument, value(), {{"skip", LongSayings::Skip}, {"keep", LongSayings::Cut}});
    } else if (argument == "--pick") {
      options.pick = NumberOf(argument, value(), 1);
    } else if (argument == "--seed") {
      options.seed = NumberOf(argument, value(), 0);
      seeded = true;
    } else if (argument == "-o") {
      command.output = value();
    } else if (argument == "--force") {
      command.force = true;
    } else {
      throw ToolError("unknown option '" + argument + "' for import (try tagtool --help)");
    }
  }
  if (seeded && options.pick == 0) throw ToolError("--seed needs --pick");
  if (command.force && command.output.empty()) throw ToolError("--force needs -o FILE");
  // Without a seed of the user's, the summary names the one drawn, to repeat the pick by.
  if (!seeded) options.seed = std::random_device{}();
  if (command.files.empty()) command.files.emplace_back("-");
  return command;
}

// Writes `text` to standard output; a failed write is a file error.
void Print(const std::string& text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    throw ToolError(std::string("standard output: ") + std::strerror(errno));
  }
}

// `lines` (UTF-8, each ended by a line feed) in the locale's character set, as linequote
// writes text: a glyph the terminal lacks as a likeness or '?', and no control but the line
// feeds.
std::string ForTerminal(std::string_view lines) {
  taglines::tty::TerminalGlyphs glyphs = taglines::tty::TerminalGlyphs::ForEnvironment();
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
  std::error_code status_error;
  if (!output.empty() && !command.force &&
      std::filesystem::symlink_status(output, status_error).type() !=
          std::filesystem::file_type::not_found) {
    throw ToolError(output + ": exists already (--force replaces it)");
  }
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

// Sets `file` from the one operand a command may have after its options.
void TakeFileOperand(const std::string& argument, std::string& file) {
  if (argument.size() > 1 && argument[0] == '-') {
    throw ToolError("unknown option '" + argument + "' (try tagtool --help)");
  }
  if (!file.empty()) throw ToolError("more than one FILE (try tagtool --help)");
  file = argument;
}

int Check(const std::vector<std::string>& arguments) {
  bool quiet = false;
  std::string file;
  for (size_t i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == "--quiet") {
      quiet = true;
    } else {
      TakeFileOperand(arguments[i], file);
    }
  }
  std::string name;
  const taglines::tagtool::CollectionFile read = ReadNamedCollection(file, name);
  const auto* bytes = reinterpret_cast<const uint8_t*>(read.bytes.data());
  const taglines::tagtool::CheckReport report =
      taglines::tagtool::CheckCollection({bytes, read.bytes.size()}, read.stop);
  if (!quiet) Print(ForTerminal(taglines::tagtool::FormatFindings(name, report.findings)));
  return report.faults == 0 ? 0 : taglines::tagtool::kExitFindings;
}

int Show(const std::vector<std::string>& arguments) {
  if (arguments.size() < 2) throw ToolError("show needs a saying's number (try tagtool --help)");
  const std::string& digits = arguments[1];
  if (digits.empty() || digits.size() > 9 ||
      digits.find_first_not_of("0123456789") != std::string::npos) {
    throw ToolError("'" + digits + "' is not a saying's number");
  }
  const size_t number = std::stoul(digits);
  std::string file;
  for (size_t i = 2; i < arguments.size(); ++i) TakeFileOperand(arguments[i], file);
  std::string name;
  const taglines::tagtool::Collection collection = ReadShownCollection(file, name);
  taglines::tty::TerminalGlyphs glyphs = taglines::tty::TerminalGlyphs::ForEnvironment();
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
  return 0;
}

int List(const std::vector<std::string>& arguments) {
  std::string file;
  for (size_t i = 1; i < arguments.size(); ++i) TakeFileOperand(arguments[i], file);
  std::string name;
  const taglines::tagtool::Collection collection = ReadShownCollection(file, name);
  taglines::tty::TerminalGlyphs glyphs = taglines::tty::TerminalGlyphs::ForEnvironment();
  Print(taglines::tagtool::ListSayings(collection, glyphs));
  if (collection.lines_past_limit > 0) {
    std::fprintf(stderr, "tagtool: %s: %zu more lines past the 700th are never shown\n",
                 name.c_str(), collection.lines_past_limit);
  }
  if (collection.stop != taglines::tagtool::ReadStop::AtEnd) {
    std::fprintf(stderr, "tagtool: %s\n", StoppedAt(name, collection).c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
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
    if (command == "import") {
      RunImport(ParseImport(arguments));
      return 0;
    }
    if (command == "check") return Check(arguments);
    if (command == "show") return Show(arguments);
    if (command == "list") return List(arguments);
    throw ToolError("unknown command '" + command + "' (try tagtool --help)");
  } catch (const ToolError& error) {
    std::fprintf(stderr, "tagtool: %s\n", error.what());
    return kExitError;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tagtool: %s\n", error.what());
    return kExitError;
  }
}
