// taglines_icon_png: draws a program's icon file as a PNG of the size the desktop's icon
// theme wants, at build time. Errors go to standard error, and then no file is left at the
// output path (a link, a device or a folder there is never replaced or removed).
//
//   taglines_icon_png --icon deskquote.ico --size 64 --output 64x64/deskquote.png
//
// The size is a whole multiple of the icon's 32 pixels, so that every pixel stays square.
#include <cstdio>
#include <exception>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/host/png/png_image.h"
#include "tools/common/whole_file.h"
#include "tools/icon_pictures/icon_picture.h"
#include "tools/resource_compiler/icon_file.h"

namespace {

constexpr const char* kUsage =
    "usage: taglines_icon_png --icon FILE.ico --size N --output FILE.png";

// `text` as a whole number, or 0 when it is none.
int WholeNumber(const std::string& text) {
  try {
    size_t taken = 0;
    const int number = std::stoi(text, &taken);
    return taken == text.size() ? number : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

win::IconImage ReadIcon(const std::string& path) {
  try {
    return taglines::rc::ReadIconFile(path);
  } catch (const taglines::rc::IconFileError& error) {
    throw std::runtime_error("icon file '" + path + "' " + error.what());
  }
}

int Run(const std::map<std::string, std::string>& options) {
  const std::string& size = options.at("--size");
  const std::optional<taglines::png::RgbaImage> picture =
      taglines::icons::IconPicture(ReadIcon(options.at("--icon")), WholeNumber(size));
  if (!picture) {
    throw std::runtime_error("--size '" + size +
                             "' is not a whole multiple of the icon's 32 pixels");
  }
  const std::optional<std::string> png = taglines::png::Encode(*picture);
  if (!png) throw std::runtime_error("cannot encode a PNG of " + size + " pixels");
  taglines::tools::WriteWholeFile(options.at("--output"), *png);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> options;
  for (int i = 1; i < argc; i += 2) {
    const std::string option = argv[i];
    const bool known = option == "--icon" || option == "--size" || option == "--output";
    if (!known || i + 1 >= argc || options.count(option) != 0) {
      std::cerr << kUsage << "\n";
      return 1;
    }
    options[option] = argv[i + 1];
  }
  if (options.size() != 3) {
    std::cerr << kUsage << "\n";
    return 1;
  }
  try {
    return Run(options);
  } catch (const std::exception& error) {
    std::cerr << "taglines_icon_png: error: " << error.what() << "\n";
    taglines::tools::RemoveStaleOutput(options.at("--output"));
    return 1;
  }
}
