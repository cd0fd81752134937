// taglines_rc: compiles a resource script and a module-definition file into C++ source, at
// build time; or a single icon file, for a program whose window has an icon and which has no
// other resources. Errors go to standard error as "path:line: error: message", and then
// no file is left at the output path, so that a build never goes on with stale resources; an
// output path that is a folder is refused before anything is done, and a link, a device or a
// folder there is never replaced or removed.
//
//   taglines_rc --script saylet.rc --module saylet.def --symbol SayletResources
//               --output saylet_resources.cpp [--depfile saylet_resources.cpp.d]
//   taglines_rc --icon deskquote.ico --symbol DeskquoteIcon
//               --output deskquote_icon.cpp [--depfile deskquote_icon.cpp.d]
//
// The depfile lists the files the output was made from (for a script, the icon files it
// names as well), for the build to watch.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <ios>
#include <iostream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "tools/common/whole_file.h"
#include "tools/resource_compiler/compile_error.h"
#include "tools/resource_compiler/icon_file.h"
#include "tools/resource_compiler/module_definition.h"
#include "tools/resource_compiler/resource_script.h"
#include "tools/resource_compiler/resource_writer.h"

namespace {

namespace fs = std::filesystem;
using taglines::rc::CompileError;

constexpr const char* kUsage =
    "usage: taglines_rc --script FILE.rc --module FILE.def --symbol NAME --output FILE.cpp "
    "[--depfile FILE.d]\n"
    "       taglines_rc --icon FILE.ico --symbol NAME --output FILE.cpp [--depfile FILE.d]";

// Whether `path` names a folder (a link to one counts).
bool IsFolder(const fs::path& path) {
  std::error_code ignored;
  return fs::is_directory(path, ignored);
}

// The bytes of the file `path`; throws runtime_error naming it when it cannot be read.
std::string ReadWholeFile(const std::string& path) {
  // A folder opens as a stream on Linux, and only reading it fails, with the stream's own words.
  if (IsFolder(path)) throw std::runtime_error("'" + path + "' is a folder");
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot open '" + path + "'");
  std::string bytes;
  try {
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    throw std::runtime_error("cannot read '" + path + "'");
  }
  if (file.bad()) throw std::runtime_error("cannot read '" + path + "'");
  return bytes;
}

// A path as a make rule spells it.
std::string MakeEscaped(const std::string& path) {
  std::string escaped;
  for (const char c : path) {
    if (c == ' ' || c == '#' || c == '\\') escaped += '\\';
    if (c == '$') escaped += '$';
    escaped += c;
  }
  return escaped;
}

// Generated source, and the files it was made from.
struct Compiled {
  std::string source;
  std::vector<fs::path> inputs;
};

// The resources of a script and a module-definition file.
Compiled CompileScript(const std::string& script_path, const std::string& module_path,
                       const std::string& symbol) {
  taglines::rc::ResourceScript script =
      taglines::rc::ParseResourceScript(ReadWholeFile(script_path), script_path);
  taglines::rc::LoadIcons(script);
  const taglines::rc::ModuleDefinition module =
      taglines::rc::ParseModuleDefinition(ReadWholeFile(module_path), module_path);
  Compiled compiled{taglines::rc::WriteResources(script, module, symbol),
                    {script_path, module_path}};
  for (const taglines::rc::Icon& icon : script.icons) {
    compiled.inputs.push_back(taglines::rc::IconPath(script, icon));
  }
  return compiled;
}

// One icon image; the reader's complaint is put after the file's name.
Compiled CompileIcon(const std::string& icon_path, const std::string& symbol) {
  try {
    return {taglines::rc::WriteIcon(taglines::rc::ReadIconFile(icon_path), icon_path, symbol),
            {icon_path}};
  } catch (const taglines::rc::IconFileError& error) {
    throw std::runtime_error("icon file '" + icon_path + "' " + error.what());
  }
}

int Run(const std::map<std::string, std::string>& options) {
  const std::string& symbol = options.at("--symbol");
  if (!taglines::rc::IsIdentifier(symbol)) {
    throw std::runtime_error("--symbol '" + symbol + "' is not a C++ identifier");
  }
  const Compiled compiled =
      options.count("--icon") != 0
          ? CompileIcon(options.at("--icon"), symbol)
          : CompileScript(options.at("--script"), options.at("--module"), symbol);

  const fs::path output = options.at("--output");
  if (const auto depfile = options.find("--depfile"); depfile != options.end()) {
    std::string rule = MakeEscaped(output.string()) + ":";
    for (const fs::path& input : compiled.inputs) {
      rule += ' ';
      rule += MakeEscaped(fs::absolute(input).string());
    }
    taglines::tools::WriteWholeFile(depfile->second, rule + "\n");
  }
  taglines::tools::WriteWholeFile(output.string(), compiled.source);
  return 0;
}

// Whether `options` are those of one of the two forms of the command line.
bool IsCommandLine(const std::map<std::string, std::string>& options) {
  const auto has = [&options](const char* option) { return options.count(option) != 0; };
  if (!has("--symbol") || !has("--output")) return false;
  return has("--icon") ? !has("--script") && !has("--module") : has("--script") && has("--module");
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> options;
  for (int i = 1; i < argc; i += 2) {
    const std::string option = argv[i];
    const bool known = option == "--script" || option == "--module" || option == "--icon" ||
                       option == "--symbol" || option == "--output" || option == "--depfile";
    if (!known || i + 1 >= argc || options.count(option) != 0) {
      std::cerr << kUsage << "\n";
      return 1;
    }
    options[option] = argv[i + 1];
  }
  if (!IsCommandLine(options)) {
    std::cerr << kUsage << "\n";
    return 1;
  }
  // A folder where a file is to be written is refused before anything is read or written,
  // so that it and whatever else is there stay as they were.
  for (const char* option : {"--output", "--depfile"}) {
    if (const auto path = options.find(option); path != options.end() && IsFolder(path->second)) {
      std::cerr << "taglines_rc: error: " << option << " '" << path->second << "' is a folder\n";
      return 1;
    }
  }

  try {
    return Run(options);
  } catch (const std::exception& error) {
    // A CompileError says where; anything else is about the files as a whole.
    if (dynamic_cast<const CompileError*>(&error) != nullptr) {
      std::cerr << error.what() << "\n";
    } else {
      std::cerr << "taglines_rc: error: " << error.what() << "\n";
    }
    taglines::tools::RemoveStaleOutput(options.at("--output"));
    if (options.count("--depfile") != 0) {
      taglines::tools::RemoveStaleOutput(options.at("--depfile"));
    }
    return 1;
  }
}
