// The sim host and its child-process runs. A child writes its outcome into a pipe as a few
// length-prefixed fields; the parent reads them back after the child has ended.
#include "platform/host/sim/sim_host.h"

#include "platform/machine/power_on.h"

#include <sys/wait.h>
#include <unistd.h>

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
};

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
}

SimHost::~SimHost() {
  machine::CloseAllDosFiles();
  machine::SetDosReadFault({});
  machine::TheMachine().host = nullptr;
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
        outcome_.snapshots.push_back({outcome_.polls, machine::TheMachine().vga});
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
