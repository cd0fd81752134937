// The three programs on the web host, in one module: the page names the program as the first
// argument and passes the program's own arguments after it (saylet's seconds).
#include <string_view>

#include "platform/host/web/web_host.h"
#include "programs/deskquote/deskquote.h"
#include "programs/linequote/linequote.h"
#include "programs/saylet/saylet.h"

namespace {

constexpr taglines::ProgramInfo kDeskquote{.name = "deskquote", .data_file = "tags.dat"};
constexpr taglines::ProgramInfo kSaylet{.name = "saylet", .data_file = "tags.dat"};
constexpr taglines::ProgramInfo kLinequote{.name = "linequote", .data_file = "tags.dat"};

}  // namespace

int main(int argc, char** argv) {
  const std::string_view program = argc > 1 ? argv[1] : "deskquote";
  // The program's command line starts at its name, as a shell would give it.
  const int program_argc = argc > 1 ? argc - 1 : argc;
  char** program_argv = argc > 1 ? argv + 1 : argv;
  if (program == "saylet") {
    taglines::web::RunWindowsOnPage(program_argc, program_argv, SayletMain, kSaylet);
  }
  if (program == "linequote") {
    taglines::web::RunOnPage(program_argc, program_argv, LinequoteMain, kLinequote);
  }
  taglines::web::RunOnPage(program_argc, program_argv, DeskquoteMain, kDeskquote);
}
