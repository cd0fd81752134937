// tagtool: makes, checks and previews a collection ("tags.dat").
//
//   tagtool import [--from text|fortune] [--encoding NAME] [--long skip|keep]
//                  [--pick N [--seed S]] [-o FILE [--force]] [FILE...]
//   tagtool check [--quiet] [FILE]
//   tagtool show N [FILE]
//   tagtool list [FILE]
//
// Errors are one line on standard error; exit status 2 for a usage or file error.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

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
    throw ToolError("unknown command '" + command + "' (try tagtool --help)");
  } catch (const ToolError& error) {
    std::fprintf(stderr, "tagtool: %s\n", error.what());
    return kExitError;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tagtool: %s\n", error.what());
    return kExitError;
  }
}
