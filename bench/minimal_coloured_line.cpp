// The yardstick for linequote's start-up: a minimal C++ program that writes one line in bright
// white to the terminal and ends.
#include <iostream>

int main() {
  std::cout << "\x1b[97mKeep calm and carry a spare pencil.\x1b[39m\n";
}
