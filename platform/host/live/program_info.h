// What a live host is told of the program it starts: for its own options (--help and
// --version, answered before the program starts, as an emulator answers its own), for its
// window, and for the line it writes when the collection is not found.
#pragma once

#include <string_view>

namespace machine {
struct IconImage;  // platform/machine/icon_image.h, which only a host that shows it needs
}

namespace taglines {

struct ProgramInfo {
  std::string_view name;      // as the user types it: "deskquote"
  std::string_view title;     // the title of its window, if it has one
  std::string_view usage;     // what follows the name in the synopsis: "[SECONDS]"
  std::string_view summary;   // what it does, one sentence
  std::string_view settings;  // the machine settings that apply, a line each, or empty
  // The programs' data file (their collection), a plain name: the folder that holds it
  // becomes the current directory (programs_folder.h), and the help and the problem line
  // name it.
  std::string_view data_file;
  // Whether it reads its data file, and so is told on standard error when there is none.
  bool reads_collection = true;
  // The icon of its window, or nullptr for none (a Windows program's comes with its
  // resources instead).
  const machine::IconImage* icon = nullptr;
};

}  // namespace taglines
