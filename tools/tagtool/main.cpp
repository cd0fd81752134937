// tagtool: makes, checks and previews a collection ("tags.dat").
//
//   tagtool import [--from text|fortune] [--encoding NAME] [--long skip|keep]
//                  [--pick N [--seed S]] [-o FILE [--force]] [FILE...]
//   tagtool check [--quiet] [FILE]
//   tagtool show N [FILE]
//   tagtool list [FILE]
//
// Errors are one line on standard error; exit status 2 for a usage or file error.
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/tagtool/collection.h"
#include "tools/tagtool/collection_check.h"
#include "tools/tagtool/import.h"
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

// tagtool import: reads the command line and the inputs, writes the collection to standard
// output or whole into the -o file, and sums up on standard error. Returns the exit status.
int Import(const std::vector<std::string>& arguments) {
  taglines::tagtool::ImportOptions options;
  std::vector<std::string> files;
  std::string output;
  bool force = false;
  bool seeded = false;
  bool only_files = false;
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const auto value = [&]() -> const std::string& {
      if (i + 1 == arguments.size()) throw ToolError(argument + " needs a value");
      return arguments[++i];
    };
    if (only_files || argument == "-" || !argument.starts_with('-')) {
      files.push_back(argument);
    } else if (argument == "--") {
      only_files = true;
    } else if (argument == "--from") {
      const std::string& from = value();
      if (from != "text" && from != "fortune") {
        throw ToolError("--from takes text or fortune, not '" + from + "'");
      }
      options.format = from == "text" ? taglines::tagtool::ImportFormat::Text
                                      : taglines::tagtool::ImportFormat::Fortune;
    } else if (argument == "--encoding") {
      options.encoding = value();
    } else if (argument == "--long") {
      const std::string& mode = value();
      if (mode != "skip" && mode != "keep") {
        throw ToolError("--long takes skip or keep, not '" + mode + "'");
      }
      options.long_sayings = mode == "skip" ? taglines::tagtool::LongSayings::Skip
                                            : taglines::tagtool::LongSayings::Cut;
    } else if (argument == "--pick") {
      options.pick = NumberOf(argument, value(), 1);
    } else if (argument == "--seed") {
      options.seed = NumberOf(argument, value(), 0);
      seeded = true;
    } else if (argument == "-o") {
      output = value();
    } else if (argument == "--force") {
      force = true;
    } else {
      throw ToolError("unknown option '" + argument + "' for import (try tagtool --help)");
    }
  }
  if (seeded && options.pick == 0) throw ToolError("--seed needs --pick");
  if (force && output.empty()) throw ToolError("--force needs -o FILE");
  // Without a seed of the user's, the summary names the one drawn, to repeat the pick by.
  if (!seeded) options.seed = std::random_device{}();
  std::error_code status_error;
  if (!output.empty() && !force &&
      std::filesystem::symlink_status(output, status_error).type() !=
          std::filesystem::file_type::not_found) {
    throw ToolError(output + ": exists already (--force replaces it)");
  }

  if (files.empty()) files.emplace_back("-");
  std::vector<taglines::tagtool::ImportInput> inputs;
  std::vector<std::string> names;
  for (const std::string& file : files) {
    if (file == "-") {
      std::cin >> std::noskipws;
      std::string bytes((std::istreambuf_iterator<char>(std::cin)), {});
      if (std::cin.bad()) throw ToolError("standard input: cannot be read");
      inputs.push_back({"standard input", std::move(bytes)});
    } else {
      inputs.push_back({file, taglines::tagtool::ReadWholeFile(file)});
    }
    names.push_back(inputs.back().name);
  }
  const taglines::tagtool::ImportResult result = ImportSayings(inputs, options);
  if (output.empty()) {
    const std::string& bytes = result.collection;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
        std::fflush(stdout) != 0) {
      throw ToolError(std::string("standard output: ") + std::strerror(errno));
    }
  } else {
    taglines::tagtool::WriteFileWhole(output, result.collection, force);
  }
  std::fprintf(stderr, "tagtool: %s\n",
               taglines::tagtool::ImportSummary(result.counts, names, options).c_str());
  return 0;
}

// The collection named by `file`, or the one the programs find when it is empty; `name` is
// set to the path it was read from.
std::string ReadCollectionFile(const std::string& file, std::string& name) {
  name = file.empty() ? taglines::tagtool::ProgramsCollection().string() : file;
  return taglines::tagtool::ReadWholeFile(name);
}

std::span<const uint8_t> AsBytes(const std::string& bytes) {
  return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

// Sets `file` from the one operand a command may have after its options.
void TakeFileOperand(const std::string& argument, std::string& file) {
  if (argument.size() > 1 && argument[0] == '-') {
    throw ToolError("unknown option '" + argument + "' (try tagtool --help)");
  }
  if (!file.empty()) throw ToolError("more than one FILE (try tagtool --help)");
  file = argument;
}

// Writes `text` to standard output; a failed write is a file error.
void Print(const std::string& text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    throw ToolError(std::string("standard output: ") + std::strerror(errno));
  }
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
  const std::string bytes = ReadCollectionFile(file, name);
  const taglines::tagtool::CheckReport report = taglines::tagtool::CheckCollection(AsBytes(bytes));
  if (!quiet) Print(taglines::tagtool::FormatFindings(name, report.findings));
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
  const std::string bytes = ReadCollectionFile(file, name);
  const taglines::tagtool::Collection collection =
      taglines::tagtool::ReadCollection(AsBytes(bytes));
  const std::optional<std::string> shown = taglines::tagtool::ShowSaying(collection, number);
  if (!shown) {
    const size_t read = collection.sayings.size();
    std::string why = name + " has no saying " + digits + " (it has " + std::to_string(read) + ")";
    if (number > read && number <= read + collection.lines_past_limit) {
      why = name + ": line " + digits + " is past the 700th, which the programs never show";
    }
    throw ToolError(why);
  }
  Print(*shown);
  return 0;
}

int List(const std::vector<std::string>& arguments) {
  std::string file;
  for (size_t i = 1; i < arguments.size(); ++i) TakeFileOperand(arguments[i], file);
  std::string name;
  const std::string bytes = ReadCollectionFile(file, name);
  const taglines::tagtool::Collection collection =
      taglines::tagtool::ReadCollection(AsBytes(bytes));
  Print(taglines::tagtool::ListSayings(collection));
  if (collection.lines_past_limit > 0) {
    std::fprintf(stderr, "tagtool: %s: %zu more lines past the 700th are never shown\n",
                 name.c_str(), collection.lines_past_limit);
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
    if (command == "import") return Import(arguments);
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
