// The sim host and its child-process runs. A child writes its outcome into a pipe as a few
// length-prefixed fields; the parent reads them back after the child has ended.
#include "platform/host/sim/sim_host.h"

#include "platform/power_on/power_on.h"
#include "platform/windows/builtin_font.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace taglines::sim {
namespace {

void PutBytes(std::string& out, const void* data, size_t size) {
  const auto length = static_cast<uint32_t>(size);
  out.append(reinterpret_cast<const char*>(&length), sizeof length);
  out.append(static_cast<const char*>(data), size);
}

template <typename T>
void PutValue(std::string& out, const T& value) {
  PutBytes(out, &value, sizeof value);
}

struct Reader {
  const std::string& in;
  size_t at = 0;

  bool Bytes(std::string& out) {
    uint32_t length;
    if (at + sizeof length > in.size()) return false;
    std::memcpy(&length, in.data() + at, sizeof length);
    at += sizeof length;
    if (at + length > in.size()) return false;
    out.assign(in, at, length);
    at += length;
    return true;
  }
  template <typename T>
  bool Value(T& value) {
    std::string bytes;
    if (!Bytes(bytes) || bytes.size() != sizeof value) return false;
    std::memcpy(&value, bytes.data(), sizeof value);
    return true;
  }
  // A count of things that follow, each at least one field long.
  bool Count(size_t& count) { return Value(count) && count <= in.size() - at; }

  bool Picture(win::Picture& picture) {
    std::string pixels;
    if (!Value(picture.width) || !Value(picture.height) || !Bytes(pixels)) return false;
    if (pixels.size() != size_t(picture.width) * size_t(picture.height) * sizeof(uint32_t)) {
      return false;
    }
    picture.pixels.resize(pixels.size() / sizeof(uint32_t));
    std::memcpy(picture.pixels.data(), pixels.data(), pixels.size());
    return true;
  }

  bool Desktop(DesktopPicture& desktop) {
    size_t windows = 0;
    if (!Value(desktop.milliseconds) || !Picture(desktop.picture) || !Count(windows)) {
      return false;
    }
    desktop.windows.resize(windows);
    for (win::WindowSummary& window : desktop.windows) {
      size_t controls = 0;
      if (!Value(window.id) || !Bytes(window.title) || !Value(window.frame) ||
          !Value(window.visible) || !Value(window.topmost) || !Value(window.three_d) ||
          !Count(controls)) {
        return false;
      }
      window.controls.resize(controls);
      for (win::ControlSummary& control : window.controls) {
        if (!Value(control.id) || !Bytes(control.text)) return false;
      }
    }
    return true;
  }
};

void PutString(std::string& out, std::string_view text) {
  PutBytes(out, text.data(), text.size());
}

void PutPicture(std::string& out, const win::Picture& picture) {
  PutValue(out, picture.width);
  PutValue(out, picture.height);
  PutBytes(out, picture.pixels.data(), picture.pixels.size() * sizeof(uint32_t));
}

void PutDesktop(std::string& out, const DesktopPicture& desktop) {
  PutValue(out, desktop.milliseconds);
  PutPicture(out, desktop.picture);
  PutValue(out, desktop.windows.size());
  for (const win::WindowSummary& window : desktop.windows) {
    PutValue(out, window.id);
    PutString(out, window.title);
    PutValue(out, window.frame);
    PutValue(out, window.visible);
    PutValue(out, window.topmost);
    PutValue(out, window.three_d);
    PutValue(out, window.controls.size());
    for (const win::ControlSummary& control : window.controls) {
      PutValue(out, control.id);
      PutString(out, control.text);
    }
  }
}

std::string Encode(const SimOutcome& outcome) {
  std::string out;
  PutValue(out, outcome.exit_code);
  PutBytes(out, outcome.standard_output.data(), outcome.standard_output.size());
  PutValue(out, outcome.text.mode);
  PutValue(out, outcome.text.columns);
  PutValue(out, outcome.text.rows);
  PutValue(out, outcome.text.cursor_row);
  PutValue(out, outcome.text.cursor_column);
  PutBytes(out, outcome.text.memory.data(), outcome.text.memory.size());
  PutValue(out, outcome.beeps);
  PutValue(out, outcome.mode_sets);
  PutValue(out, outcome.vga);
  PutValue(out, outcome.mouse);
  PutValue(out, outcome.graphics_screen_open);
  PutValue(out, outcome.polls);
  PutValue(out, outcome.elapsed_us);
  PutValue(out, outcome.snapshots.size());
  for (const VgaPicture& picture : outcome.snapshots) PutValue(out, picture);
  PutValue(out, outcome.desktop_snapshots.size());
  for (const DesktopPicture& desktop : outcome.desktop_snapshots) PutDesktop(out, desktop);
  PutValue(out, outcome.message_boxes.size());
  for (const MessageBoxShown& box : outcome.message_boxes) {
    PutValue(out, box.milliseconds);
    PutString(out, box.text);
    PutString(out, box.caption);
    PutValue(out, box.style);
  }
  return out;
}

bool Decode(const std::string& in, SimOutcome& outcome) {
  Reader reader{in};
  std::string memory;
  const bool whole = reader.Value(outcome.exit_code) && reader.Bytes(outcome.standard_output) &&
                     reader.Value(outcome.text.mode) && reader.Value(outcome.text.columns) &&
                     reader.Value(outcome.text.rows) && reader.Value(outcome.text.cursor_row) &&
                     reader.Value(outcome.text.cursor_column) && reader.Bytes(memory) &&
                     reader.Value(outcome.beeps) && reader.Value(outcome.mode_sets) &&
                     reader.Value(outcome.vga) && reader.Value(outcome.mouse) &&
                     reader.Value(outcome.graphics_screen_open) && reader.Value(outcome.polls) &&
                     reader.Value(outcome.elapsed_us);
  outcome.text.memory.assign(memory.begin(), memory.end());
  size_t snapshots = 0;
  if (!whole || !reader.Value(snapshots)) return false;
  outcome.snapshots.resize(snapshots);
  for (VgaPicture& picture : outcome.snapshots) {
    if (!reader.Value(picture)) return false;
  }
  size_t desktops = 0;
  if (!reader.Count(desktops)) return false;
  outcome.desktop_snapshots.resize(desktops);
  for (DesktopPicture& desktop : outcome.desktop_snapshots) {
    if (!reader.Desktop(desktop)) return false;
  }
  size_t boxes = 0;
  if (!reader.Count(boxes)) return false;
  outcome.message_boxes.resize(boxes);
  for (MessageBoxShown& box : outcome.message_boxes) {
    if (!reader.Value(box.milliseconds) || !reader.Bytes(box.text) || !reader.Bytes(box.caption) ||
        !reader.Value(box.style)) {
      return false;
    }
  }
  return true;
}

void WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
    if (written <= 0) return;
    done += static_cast<size_t>(written);
  }
}

}  // namespace

SimHost::SimHost(const SimSetup& setup) : setup_(setup), done_(setup.script.size(), false) {
  machine::PowerOn();
  machine::Machine& pc = machine::TheMachine();
  pc.settings = setup.settings;
  pc.text.mode = setup.video_mode;
  machine::ResetCells(pc.text, setup.columns, setup.rows, machine::kBlankAttribute);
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

machine::LocalTime SimHost::Now() {
  machine::LocalTime now = setup_.clock;
  constexpr uint64_t kDayMs = 24ull * 3600 * 1000;
  now.milliseconds_since_midnight = static_cast<uint32_t>(
      (now.milliseconds_since_midnight + outcome_.elapsed_us / 1000) % kDayMs);
  return now;
}

void SimHost::Exit(uint8_t exit_code) {
  throw ProgramEnded{exit_code};
}

bool SimHost::OpenGraphicsScreen() {
  outcome_.graphics_screen_open = setup_.display;
  return setup_.display;
}

void SimHost::PollInput() {
  ++outcome_.polls;
  outcome_.elapsed_us += setup_.poll_step_us;
  RunDueInputs();
  if (outcome_.polls > setup_.max_polls) throw ProgramEnded{SimOutcome::kStalled};
}

void SimHost::Wait(uint32_t milliseconds) {
  outcome_.elapsed_us += uint64_t{milliseconds} * 1000;
  RunDueInputs();
}

void SimHost::WaitForInput(uint32_t timeout_ms) {
  ++outcome_.polls;
  uint64_t until_us = outcome_.elapsed_us + uint64_t{timeout_ms} * 1000;
  for (size_t i = 0; i < setup_.script.size(); ++i) {
    const SimInput& input = setup_.script[i];
    if (!done_[i] && input.trigger == SimInput::Trigger::Time) {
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
  windows_program_ = true;
  auto shown = std::ranges::find(windows_, view.id, &ShownWindow::id);
  if (shown == windows_.end()) shown = windows_.insert(windows_.end(), {view.id, view, {}});
  shown->view = view;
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
          if (at_x < 0 || at_y < 0 || at_x >= picture.width || at_y >= picture.height) continue;
          picture.pixels[size_t(at_y) * size_t(picture.width) + size_t(at_x)] = window.At(x, y);
        }
      }
    }
  }
  return desktop;
}

void SimHost::RunDueInputs() {
  for (size_t i = 0; i < setup_.script.size(); ++i) {
    const SimInput& input = setup_.script[i];
    const bool due = input.trigger == SimInput::Trigger::Poll
                         ? outcome_.polls >= input.when
                         : outcome_.elapsed_us >= input.when * 1000;
    if (done_[i] || !due) continue;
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
          outcome_.snapshots.push_back({outcome_.polls, machine::TheMachine().vga});
        }
        break;
      case SimInput::Action::RequestClose:
        win::RequestClose(0);
        break;
    }
  }
}

SimOutcome SimHost::Outcome() const {
  SimOutcome outcome = outcome_;
  const machine::Machine& pc = machine::TheMachine();
  outcome.text = pc.text;
  outcome.vga = pc.vga;
  outcome.mouse = pc.mouse;
  return outcome;
}

SimOutcome RunProgram(const SimSetup& setup, void (*program)()) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_ends[0]);
    if (!setup.directory.empty() && chdir(setup.directory.c_str()) != 0) _exit(127);
    SimOutcome outcome;
    {
      SimHost host(setup);
      try {
        program();
        outcome = host.Outcome();
        outcome.exit_code = 0;
      } catch (const ProgramEnded& ended) {
        outcome = host.Outcome();
        outcome.exit_code = ended.exit_code;
      }
    }
    WriteAll(pipe_ends[1], Encode(outcome));
    _exit(0);
  }
  close(pipe_ends[1]);
  std::string encoded;
  char chunk[65536];
  ssize_t got;
  while ((got = read(pipe_ends[0], chunk, sizeof chunk)) > 0) {
    encoded.append(chunk, static_cast<size_t>(got));
  }
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  SimOutcome outcome;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !Decode(encoded, outcome)) return {};
  return outcome;
}

ScratchDirectory::ScratchDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "taglines-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void ScratchDirectory::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream(path_ / name, std::ios::binary) << bytes;
}

}  // namespace taglines::sim
