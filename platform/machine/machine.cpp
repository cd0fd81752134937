// The process's one emulated machine.
#include "platform/machine/machine.h"

#include <cstdio>
#include <cstdlib>

namespace machine {

Machine& TheMachine() {
  static Machine the_machine;
  return the_machine;
}

Host& CurrentHost() {
  Host* host = TheMachine().host;
  if (host == nullptr) {
    std::fputs("taglines: the machine was used before a host was installed\n", stderr);
    std::abort();
  }
  return *host;
}

}  // namespace machine
