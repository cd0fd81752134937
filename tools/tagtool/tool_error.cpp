// Reading a whole input file, with the one-line error when it cannot be read.
#include "tools/tagtool/tool_error.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace taglines::tagtool {

std::string ReadWholeFile(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) throw ToolError(path + ": is a folder");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ToolError(path + ": " + std::strerror(errno));
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw ToolError(path + ": cannot be read");
  return bytes;
}

}  // namespace taglines::tagtool
