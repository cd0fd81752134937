// The one kind of error the resource compiler reports: something wrong at a line of one of
// its input files, shown as "path:line: error: message" the way compilers show theirs, so
// that editors and build logs can take the reader straight to the line.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace taglines::rc {

class CompileError : public std::runtime_error {
 public:
  // An error at `line` (counting from 1) of the file `path`.
  CompileError(std::string path, int line, std::string message)
      : std::runtime_error(path + ":" + std::to_string(line) + ": error: " + message),
        path_(std::move(path)),
        line_(line),
        message_(std::move(message)) {}

  const std::string& path() const { return path_; }
  int line() const { return line_; }
  const std::string& message() const { return message_; }

 private:
  std::string path_;
  int line_;
  std::string message_;
};

}  // namespace taglines::rc
