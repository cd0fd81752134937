// What a program drew on the text screen is on the terminal by the time it stops to wait,
// though the host writes the screen's changes only then: a program that asks and waits for a
// key must not wait before a terminal that does not show its question.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/host/tty/text_on_terminal.h"

namespace taglines {
namespace {

class WaitingHost final : public tty::TextOnTerminal {
 public:
  using TextOnTerminal::TextOnTerminal;
  [[noreturn]] void Exit(uint8_t exit_code) override { _exit(exit_code); }
};

// Everything the pipe holds now, without waiting for more.
std::string Drain(int fd) {
  std::string bytes;
  char block[512];
  for (ssize_t got; (got = read(fd, block, sizeof block)) > 0;) {
    bytes.append(block, static_cast<size_t>(got));
  }
  return bytes;
}

TEST(TextOnTerminal, WhatWasDrawnIsShownWhenTheProgramWaits) {
  // In a child of its own session, so that no controlling terminal takes the text from the
  // standard output it is given: a pipe this same process reads back. It reports by its
  // exit code: 0 when the question was there at each kind of wait.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int terminal[2];
    if (setsid() < 0 || pipe2(terminal, O_NONBLOCK) != 0 || dup2(terminal[1], STDOUT_FILENO) < 0) {
      _exit(10);
    }
    machine::TextScreen& screen = machine::TheMachine().text;
    WaitingHost host(screen);
    int failures = 0;
    for (const bool poll : {true, false}) {
      const char* const question = poll ? "Press a key" : "Wait a second";
      for (size_t i = 0; question[i] != '\0'; ++i) {
        screen.memory[i * 2] = static_cast<uint8_t>(question[i]);
        screen.memory[i * 2 + 1] = machine::kBlankAttribute;
      }
      screen.cursor_row = 0;
      screen.cursor_column = static_cast<uint8_t>(std::strlen(question));
      host.TextCellsChanged(screen);
      host.TextCursorMoved(screen);
      if (poll) {
        host.PollInput();
      } else {
        host.Wait(0);
      }
      if (Drain(terminal[0]).find(question) == std::string::npos) ++failures;
    }
    _exit(failures);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no session or pipe; else the waits that showed nothing";
}

}  // namespace
}  // namespace taglines
