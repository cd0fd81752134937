// The sim host: a virtual clock moved on by every input poll and wait, scripted input carried
// out as it falls due, and what the machine shows kept in an outcome for a test to read.
#include "platform/host/sim/sim_host.h"

#include <algorithm>

#include "platform/host/live/live_machine.h"
#include "platform/power_on/power_on.h"
#include "platform/windows/builtin_font.h"

namespace taglines::sim {

// Acts as both the machine's host and the windows' display for one run. The constructor fills the
// global machine from the setup and registers this object with it; the destructor takes it out
// again, so the host must live as long as the program runs. PollInput, Wait and WaitForInput move
// the virtual clock and then carry out the script entries that have fallen due. The run ends by
// returning or by a thrown ProgramEnded, after which Outcome joins the records kept here with the
// machine's final state.
SimHost::SimHost(const SimSetup& setup) : setup_(setup), done_(setup.script.size(), false) {
  machine::PowerOn();
  // The scratch folder's files are the system's, opened as a live run opens them.
  OpenDosFilesAsTheSystemDoes();
  machine::Machine& pc = machine::TheMachine();
  pc.settings = setup.settings;
  pc.text.mode = setup.video_mode;
  machine::ResetCells(pc.text, setup.columns, setup.rows, machine::kBlankAttribute);
  // Cells from the setup replace the whole text memory, so this must follow ResetCells; with none
  // given, the reset screen stays.
  if (!setup.cells.empty()) pc.text.memory = setup.cells;
  pc.text.reports_rows = setup.reports_rows;
  pc.text.cursor_row = setup.cursor_row;
  pc.text.cursor_column = setup.cursor_column;
  pc.keyboard.buffer.assign(setup.keys.begin(), setup.keys.end());
  pc.keyboard.ctrl_break_pending = setup.ctrl_break;
  pc.command_tail = setup.command_tail;
  machine::SetDosReadFault(setup.read_fault);
  pc.host = this;
  win::InstallDisplay(this);
}

SimHost::~SimHost() {
  machine::CloseAllDosFiles();
  machine::SetDosReadFault({});
  machine::TheMachine().host = nullptr;
  win::InstallDisplay(nullptr);
}

void SimHost::WriteStandardOutput(std::span<const uint8_t> bytes) {
  outcome_.standard_output.append(bytes.begin(), bytes.end());
}

// Wraps at midnight: a clock set to 86,399,500 ms reads 1,000 after 1.5 s. Nothing but the time of
// day changes, so a run past midnight keeps the setup's other fields.
machine::LocalTime SimHost::Now() {
  machine::LocalTime now = setup_.clock;
  constexpr uint64_t kDayMs = 24ull * 3600 * 1000;
  now.milliseconds_since_midnight = static_cast<uint32_t>(
      (now.milliseconds_since_midnight + outcome_.elapsed_us / 1000) % kDayMs);
  return now;
}

// Throwing unwinds the program to the catch in RunInChild, which can then still collect the
// outcome.
void SimHost::Exit(uint8_t exit_code) {
  throw ProgramEnded{exit_code};
}

bool SimHost::OpenGraphicsScreen() {
  outcome_.graphics_screen_open = setup_.display;
  return setup_.display;
}

// The poll is counted before inputs run, so an entry for poll 1 fires in the first call. The limit
// is tested last: with max_polls 100, the 101st poll still runs its inputs and then ends the run
// as stalled.
void SimHost::PollInput() {
  ++outcome_.polls;
  outcome_.elapsed_us += setup_.poll_step_us;
  RunDueInputs();
  if (outcome_.polls > setup_.max_polls) throw ProgramEnded{SimOutcome::kStalled};
}

// Moves time but not the poll count, so waiting neither brings on poll-triggered entries nor uses
// up max_polls.
void SimHost::Wait(uint32_t milliseconds) {
  outcome_.elapsed_us += uint64_t{milliseconds} * 1000;
  RunDueInputs();
}

// Jumps straight to the end of the timeout or to the earliest pending timed entry, whichever comes
// first. It counts as one poll however long it waits.
void SimHost::WaitForInput(uint32_t timeout_ms) {
  ++outcome_.polls;
  uint64_t until_us = outcome_.elapsed_us + uint64_t{timeout_ms} * 1000;
  for (size_t i = 0; i < setup_.script.size(); ++i) {
    const SimInput& input = setup_.script[i];
    if (!done_[i] && input.trigger == SimInput::Trigger::Time) {
      // At 5,000 us with a 20 ms timeout the wait would end at 25,000; an entry for 12 ms cuts it
      // to 12,000. The max keeps an overdue entry from turning the clock back.
      until_us = std::min(until_us, std::max(outcome_.elapsed_us, input.when * 1000));
    }
  }
  outcome_.elapsed_us = until_us;
  RunDueInputs();
  if (outcome_.polls > setup_.max_polls) throw ProgramEnded{SimOutcome::kStalled};
}

win::RasterFont SimHost::MatchFont(std::string_view, int16_t) {
  return setup_.dialog_font ? *setup_.dialog_font : win::BuiltInRasterFont();
}

void SimHost::TopLevelChanged(const win::TopLevelView& view) {
  // From here on, scripted snapshots picture the desktop instead of the VGA screen.
  windows_program_ = true;
  auto shown = std::ranges::find(windows_, view.id, &ShownWindow::id);
  if (shown == windows_.end()) shown = windows_.insert(windows_.end(), {view.id, view, {}});
  shown->view = view;
  // The pixels are copied, so a later snapshot draws the window as it was last reported.
  shown->picture = *view.picture;
  shown->view.picture = &shown->picture;
}

void SimHost::TopLevelDestroyed(uintptr_t id) {
  std::erase_if(windows_, [id](const ShownWindow& window) { return window.id == id; });
}

void SimHost::ShowMessageBox(std::string_view text, std::string_view caption, uint16_t style) {
  windows_program_ = true;
  outcome_.message_boxes.push_back(
      {outcome_.elapsed_us / 1000, std::string(text), std::string(caption), style});
}

DesktopPicture SimHost::DesktopNow() const {
  constexpr uint32_t kDesktopColour = 0x008080;
  DesktopPicture desktop;
  desktop.milliseconds = outcome_.elapsed_us / 1000;
  desktop.windows = win::DescribeTopLevelWindows();
  win::Picture& picture = desktop.picture;
  picture.width = setup_.desktop.width;
  picture.height = setup_.desktop.height;
  picture.pixels.assign(size_t(picture.width) * size_t(picture.height), kDesktopColour);
  // Two passes put topmost windows over all the others; within a pass, windows later in the list
  // cover earlier ones.
  for (const bool topmost : {false, true}) {
    for (const win::WindowSummary& summary : desktop.windows) {
      const auto shown = std::ranges::find(windows_, summary.id, &ShownWindow::id);
      if (shown == windows_.end() || !shown->view.visible || shown->view.topmost != topmost) {
        continue;
      }
      // What the host was last shown, at the place it was shown.
      const win::Picture& window = shown->picture;
      for (int y = 0; y < window.height; ++y) {
        for (int x = 0; x < window.width; ++x) {
          const int at_x = shown->view.frame.left + x;
          const int at_y = shown->view.frame.top + y;
          // Clips to the desktop: a window whose left edge is at -10 shows from its column 10 on.
          if (at_x < 0 || at_y < 0 || at_x >= picture.width || at_y >= picture.height) continue;
          picture.pixels[size_t(at_y) * size_t(picture.width) + size_t(at_x)] = window.At(x, y);
        }
      }
    }
  }
  return desktop;
}

// Goes through the script in its own order, so entries that fall due together run as listed, even
// if a later one has an earlier time.
void SimHost::RunDueInputs() {
  for (size_t i = 0; i < setup_.script.size(); ++i) {
    const SimInput& input = setup_.script[i];
    // `when` is a poll count for poll triggers and milliseconds otherwise. The test is "at or
    // past", since the clock moves in steps that may skip the exact moment.
    const bool due = input.trigger == SimInput::Trigger::Poll
                         ? outcome_.polls >= input.when
                         : outcome_.elapsed_us >= input.when * 1000;
    if (done_[i] || !due) continue;
    // Marked before the action runs, so the entry cannot run twice.
    done_[i] = true;
    switch (input.action) {
      case SimInput::Action::MoveMouse:
        machine::MoveMouse(input.x, input.y);
        break;
      case SimInput::Action::SetButtons:
        machine::SetMouseButtons(input.value);
        break;
      case SimInput::Action::PressKey:
        machine::PressKey(input.value);
        break;
      case SimInput::Action::Snapshot:
        if (windows_program_) {
          outcome_.desktop_snapshots.push_back(DesktopNow());
        } else {
          const machine::Machine& pc = machine::TheMachine();
          outcome_.snapshots.push_back({outcome_.polls, pc.vga, pc.mouse});
        }
        break;
      case SimInput::Action::RequestClose:
        win::RequestClose(0);
        break;
    }
  }
}

// Reads the screen, text and mouse from the global machine at the moment of the call, so call it
// before anything resets that machine. The exit code is left for the caller to set.
SimOutcome SimHost::Outcome() const {
  SimOutcome outcome = outcome_;
  const machine::Machine& pc = machine::TheMachine();
  outcome.text = pc.text;
  outcome.vga = pc.vga;
  outcome.mouse = pc.mouse;
  return outcome;
}

}  // namespace taglines::sim
