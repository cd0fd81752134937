// A look at the subset's windows from outside, for the headless host: what a person would
// read off the screen, window by window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/windows/windows.h"

namespace win {

struct ControlSummary {
  int16_t id = 0;
  std::string text;
};

struct WindowSummary {
  uintptr_t id = 0;  // as the display knows the window
  std::string title;
  RECT frame{};
  bool visible = false;
  bool topmost = false;
  bool three_d = false;
  std::vector<ControlSummary> controls;
};

// The top-level windows as they stand, bottom of the stack first.
std::vector<WindowSummary> DescribeTopLevelWindows();

}  // namespace win
