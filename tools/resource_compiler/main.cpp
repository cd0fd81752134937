// taglines_rc: compiles a resource script and a module-definition file into C++ source, at
// build time. Errors go to standard error as "path:line: error: message", and then nothing
// is left at the output path, so that a build never goes on with stale resources.
//
//   taglines_rc --script saylet.rc --module saylet.def --symbol SayletResources
//               --output saylet_resources.cpp [--depfile saylet_resources.cpp.d]
//
// The depfile lists the icon files the script names, for the build to watch.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/resource_compiler/compile_error.h"
#include "tools/resource_compiler/module_definition.h"
#include "tools/resource_compiler/resource_script.h"
#include "tools/resource_compiler/resource_writer.h"

namespace {

namespace fs = std::filesystem;
using taglines::rc::CompileError;

constexpr const char* kUsage =
    "usage: taglines_rc --script FILE.rc --module FILE.def --symbol NAME --output FILE.cpp "
    "[--depfile FILE.d]";

std::string ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot open '" + path + "'");
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) throw std::runtime_error("cannot read '" + path + "'");
  return bytes;
}

// Writes `bytes` to `path` through a temporary file, so that no half-written file is left.
void WriteWholeFile(const fs::path& path, const std::string& bytes) {
  const fs::path temporary = fs::path(path).concat(".tmp");
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << bytes;
    file.close();
    if (!file) {
      std::error_code ignored;
      fs::remove(temporary, ignored);
      throw std::runtime_error("cannot write '" + path.string() + "'");
    }
  }
  fs::rename(temporary, path);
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

int Run(const std::map<std::string, std::string>& options) {
  const std::string& script_path = options.at("--script");
  const std::string& module_path = options.at("--module");
  const std::string& symbol = options.at("--symbol");
  if (!taglines::rc::IsIdentifier(symbol)) {
    throw std::runtime_error("--symbol '" + symbol + "' is not a C++ identifier");
  }
  taglines::rc::ResourceScript script =
      taglines::rc::ParseResourceScript(ReadWholeFile(script_path), script_path);
  taglines::rc::LoadIcons(script);
  const taglines::rc::ModuleDefinition module =
      taglines::rc::ParseModuleDefinition(ReadWholeFile(module_path), module_path);
  const std::string source = taglines::rc::WriteResources(script, module, symbol);

  const fs::path output = options.at("--output");
  if (const auto depfile = options.find("--depfile"); depfile != options.end()) {
    std::string rule = MakeEscaped(output.string()) + ":";
    const auto depend_on = [&rule](const fs::path& path) {
      rule += ' ';
      rule += MakeEscaped(fs::absolute(path).string());
    };
    depend_on(script_path);
    depend_on(module_path);
    for (const taglines::rc::Icon& icon : script.icons) {
      depend_on(taglines::rc::IconPath(script, icon));
    }
    WriteWholeFile(depfile->second, rule + "\n");
  }
  WriteWholeFile(output, source);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> options;
  for (int i = 1; i < argc; i += 2) {
    const std::string option = argv[i];
    const bool known = option == "--script" || option == "--module" || option == "--symbol" ||
                       option == "--output" || option == "--depfile";
    if (!known || i + 1 >= argc || options.count(option) != 0) {
      std::cerr << kUsage << "\n";
      return 1;
    }
    options[option] = argv[i + 1];
  }
  for (const char* required : {"--script", "--module", "--symbol", "--output"}) {
    if (options.count(required) == 0) {
      std::cerr << kUsage << "\n";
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
    std::error_code ignored;
    fs::remove(options.at("--output"), ignored);
    if (options.count("--depfile") != 0) fs::remove(options.at("--depfile"), ignored);
    return 1;
  }
}
