// The mouse driver's services as a program calls them on the sim host: reset, ranges,
// clamping, buttons, cursor nesting, and a machine without a mouse.
#include <cstdint>
#include <initializer_list>
#include <ostream>

#include <gtest/gtest.h>

#include "platform/host/sim/sim_host.h"
#include "platform/machine/machine.h"
#include "platform/mouse/mouse_driver.h"
#include "tests/mouse_status.h"

namespace taglines::test {
namespace {

struct Range {
  int16_t min_x, max_x, min_y, max_y;
};

bool operator==(const Range& a, const Range& b) {
  return a.min_x == b.min_x && a.max_x == b.max_x && a.min_y == b.min_y && a.max_y == b.max_y;
}

std::ostream& operator<<(std::ostream& out, const Range& r) {
  return out << r.min_x << ".." << r.max_x << " x " << r.min_y << ".." << r.max_y;
}

Range MouseRange() {
  const machine::Mouse& mouse = machine::TheMachine().mouse;
  return {mouse.min_x, mouse.max_x, mouse.min_y, mouse.max_y};
}

int16_t CursorLevel() {
  return machine::TheMachine().mouse.cursor_level;
}

// A machine with a mouse, its driver just reset.
class MouseDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uint16_t buttons = 0;
    ASSERT_NE(MouseReset(buttons), 0);
    ASSERT_EQ(buttons, 2u);
  }

  sim::SimHost host_{sim::SimSetup{}};
};

TEST_F(MouseDriverTest, ResetCentresThePointerWithFullRangesAndHiddenCursor) {
  EXPECT_EQ(GetStatus(), (MouseStatus{320, 240, 0}));
  EXPECT_EQ(MouseRange(), (Range{0, 639, 0, 479}));
  EXPECT_EQ(CursorLevel(), -1);

  MouseSetHorizontalRange(10, 20);
  MouseSetVerticalRange(30, 40);
  MouseShowCursor();
  uint16_t buttons = 0;
  EXPECT_NE(MouseReset(buttons), 0);
  EXPECT_EQ(buttons, 2u);
  EXPECT_EQ(GetStatus(), (MouseStatus{320, 240, 0}));
  EXPECT_EQ(MouseRange(), (Range{0, 639, 0, 479}));
  EXPECT_EQ(CursorLevel(), -1);
}

TEST_F(MouseDriverTest, ThePointerStaysWithinTheRanges) {
  struct Case {
    int x, y;
    int16_t kept_x, kept_y;
  };
  const Case cases[] = {
      {100, 200, 100, 200}, {0, 0, 0, 0},     {639, 479, 639, 479}, {-1, -1, 0, 0},
      {640, 480, 639, 479}, {700, 5, 639, 5}, {5, -300, 5, 0},      {-32768, 32767, 0, 479},
  };
  for (const Case& c : cases) {
    MouseSetPosition(static_cast<int16_t>(c.x), static_cast<int16_t>(c.y));
    EXPECT_EQ(GetStatus(), (MouseStatus{c.kept_x, c.kept_y, 0}))
        << "MouseSetPosition(" << c.x << ", " << c.y << ")";
    MouseSetPosition(320, 240);
    machine::MoveMouse(c.x, c.y);
    EXPECT_EQ(GetStatus(), (MouseStatus{c.kept_x, c.kept_y, 0}))
        << "MoveMouse(" << c.x << ", " << c.y << ")";
  }
  machine::MoveMouse(100000, -100000);  // beyond 16 bits: still clamped, not wrapped
  EXPECT_EQ(GetStatus(), (MouseStatus{639, 0, 0}));
}

TEST_F(MouseDriverTest, RangesTakeEitherOrderAndPullThePointerIn) {
  struct Case {
    const char* name;
    bool horizontal;
    int16_t first, second;     // the service's arguments
    int16_t start_x, start_y;  // pointer before the change
    Range range;
    MouseStatus after;
  };
  const Case cases[] = {
      {"FullVertical", false, 0, 479, 100, 400, {0, 639, 0, 479}, {100, 400, 0}},
      {"VerticalSwapped", false, 479, 0, 100, 400, {0, 639, 0, 479}, {100, 400, 0}},
      {"VerticalPullsDown", false, 300, 200, 100, 400, {0, 639, 200, 300}, {100, 300, 0}},
      {"VerticalPullsUp", false, 200, 300, 100, 10, {0, 639, 200, 300}, {100, 200, 0}},
      {"HorizontalSwapped", true, 600, 100, 639, 50, {100, 600, 0, 479}, {600, 50, 0}},
      {"HorizontalPullsRight", true, 100, 600, 5, 50, {100, 600, 0, 479}, {100, 50, 0}},
      {"InsideStays", true, 100, 600, 320, 240, {100, 600, 0, 479}, {320, 240, 0}},
      {"SinglePoint", true, 50, 50, 320, 240, {50, 50, 0, 479}, {50, 240, 0}},
  };
  for (const Case& c : cases) {
    uint16_t buttons = 0;
    MouseReset(buttons);
    MouseSetPosition(c.start_x, c.start_y);
    if (c.horizontal) {
      MouseSetHorizontalRange(c.first, c.second);
    } else {
      MouseSetVerticalRange(c.first, c.second);
    }
    EXPECT_EQ(MouseRange(), c.range) << c.name;
    EXPECT_EQ(GetStatus(), c.after) << c.name;
  }
  // Later moves keep to the new range.
  machine::MoveMouse(0, 0);
  EXPECT_EQ(GetStatus(), (MouseStatus{50, 0, 0}));
  MouseSetPosition(639, 479);
  EXPECT_EQ(GetStatus(), (MouseStatus{50, 479, 0}));
}

TEST_F(MouseDriverTest, StatusReportsTheButtonsExactly) {
  for (const uint16_t mask : std::initializer_list<uint16_t>{1, 2, 3, 4, 7, 0}) {
    machine::SetMouseButtons(mask);
    EXPECT_EQ(GetStatus(), (MouseStatus{320, 240, mask})) << "mask " << mask;
  }
}

TEST_F(MouseDriverTest, ShowAndHideNest) {
  struct Step {
    void (*service)();
    int16_t level;
  };
  const Step steps[] = {
      {MouseShowCursor, 0},  {MouseShowCursor, 0},  // never above 0
      {MouseHideCursor, -1}, {MouseHideCursor, -2}, {MouseShowCursor, -1}, {MouseShowCursor, 0},
  };
  int i = 0;
  for (const Step& s : steps) {
    s.service();
    EXPECT_EQ(CursorLevel(), s.level) << "step " << i++;
  }
}

TEST(MouseDriverAbsentTest, ResetSaysNoneAndTheOtherServicesChangeNothing) {
  sim::SimSetup setup;
  setup.settings.mouse_installed = false;
  sim::SimHost host(setup);
  machine::MoveMouse(100, 100);
  machine::SetMouseButtons(1);

  uint16_t buttons = 2;
  EXPECT_EQ(MouseReset(buttons), 0);
  MouseSetPosition(5, 6);
  MouseSetHorizontalRange(200, 300);
  MouseSetVerticalRange(200, 300);
  MouseShowCursor();
  MouseHideCursor();
  MouseHideCursor();
  EXPECT_EQ(GetStatus(), (MouseStatus{-99, -99, 99}));

  const machine::Mouse& mouse = machine::TheMachine().mouse;
  EXPECT_EQ(mouse.x, 100);
  EXPECT_EQ(mouse.y, 100);
  EXPECT_EQ(mouse.buttons, 1u);
  EXPECT_EQ(MouseRange(), (Range{0, 639, 0, 479}));
  EXPECT_EQ(CursorLevel(), -1);
}

}  // namespace
}  // namespace taglines::test
