// tagtool as a whole process against iconv alone on the same file, the least any import must
// do (`iconv -f UTF-8 -t CP437//TRANSLIT`): fortune-like inputs of 2.5, 10 and 50 MB made here
// (entries of a few lines, some with curly quotes, dashes and accents), drawn down to 700 with
// --pick as the README shows it, and Debian's fortunes file when it is installed. The two take
// turns (who goes first changes every turn); the report gives the medians, the ratio turn by
// turn, and each process's peak memory (ru_maxrss of the child, which starts from this small
// process's own) beside its time. Then check of an imported collection, and of one that never
// ends (/dev/zero), which must stay bounded.
//
// Usage: tagtool_bench [TURNS]   (7 by default)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "bench/figures.h"
#include "bench/measured_build.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kIconv = "/usr/bin/iconv";
constexpr const char* kFortunes = "/usr/share/games/fortunes/fortunes";
constexpr double kMostRatio = 1.5;
constexpr double kMostPeakMiB = 10;
constexpr size_t kLargest = 50'000'000;  // the size the peak memory goal is for

// One whole run of a program: how long it took and the most memory it held.
struct Run {
  double ms = 0;
  double peak_mib = 0;
};

// Runs `argv` with its standard output and error on /dev/null; ends the benchmark when the
// program cannot be started or fails (other than with `allowed_exit`). It is forked, not
// spawned as by vfork: a child's peak memory starts from the memory of the process it was
// forked from, and with vfork from that process's own peak.
Run RunProcess(const std::vector<std::string>& argv, int allowed_exit = 0) {
  std::vector<char*> arguments;
  for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execv(arguments[0], arguments.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) {
    std::fprintf(stderr, "%s could not be run\n", argv[0].c_str());
    std::exit(1);
  }
  const auto end = Clock::now();
  if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != allowed_exit)) {
    std::fprintf(stderr, "%s failed (status %d)\n", argv[0].c_str(), status);
    std::exit(1);
  }
  return {std::chrono::duration<double, std::milli>(end - start).count(),
          static_cast<double>(usage.ru_maxrss) / 1024};
}

// The words of `text`, which are separated by single spaces.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find(' ', start), text.size());
    words.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// Writes a fortune file of at least `size` bytes to `path`, the same every time: entries of one
// to seven lines of words, a few of them in curly quotes or accented, and some with an
// attribution after a dash, between lines of a lone '%'. Entry by entry, so that this process
// stays as small as it was.
void WriteFortuneLike(const std::filesystem::path& path, size_t size) {
  const std::vector<std::string> words = Words(
      "the of and to in is you that it was for on are as with they be this have from one had "
      "word but not what all when can said there each which their time will way about many "
      "then write would like these long things see him two has look more day could go come "
      "did number sound no most people my over know water than call first who may down side "
      "been now find any new work part take get place made live where after back little only "
      "round man year came show every good me give our under name very through just form "
      "great think caf\xc3\xa9 na\xc3\xafve S\xc3\xa3o \xe2\x80\x9cso\xe2\x80\x9d "
      "\xe2\x80\x98why\xe2\x80\x99 fa\xc3\xa7"
      "ade");
  std::mt19937 generator(2026);
  const auto pick = [&generator](size_t count) {
    return std::uniform_int_distribution<size_t>(0, count - 1)(generator);
  };
  std::ofstream file(path, std::ios::binary);
  std::string text;
  for (size_t written = 0; written < size; written += text.size()) {
    text.clear();
    const size_t lines = 1 + pick(7);
    for (size_t line = 0; line < lines; ++line) {
      text += line == 0 ? "" : "    ";
      const size_t end = text.size() + 30 + pick(42);
      while (text.size() < end) {
        text += words[pick(words.size())];
        text += ' ';
      }
      text.back() = '\n';
    }
    if (pick(3) == 0) {
      text += "\t\t\xe2\x80\x94 ";
      text += words[pick(words.size())];
      text += '\n';
    }
    text += "%\n";
    file << text;
  }
}

// `text` written to `path`.
void Write(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// An import of `file` against iconv on it, in `turns` turns, reported under `what` with the
// goals for the generated inputs when `goals`, and for peak memory when `peak_goal`.
void CompareImport(const std::string& what, const std::string& file, bool fortune, int turns,
                   bool goals, bool peak_goal) {
  std::vector<std::string> import = {TAGTOOL_BINARY, "import"};
  if (fortune) import.insert(import.end(), {"--from", "fortune"});
  import.insert(import.end(), {"--pick", "700", "--seed", "1", file});
  const std::vector<std::string> iconv = {kIconv, "-f", "UTF-8", "-t", "CP437//TRANSLIT", file};
  std::vector<double> times[2], peaks[2];
  for (int turn = 0; turn < turns; ++turn) {
    for (int step = 0; step < 2; ++step) {
      const int which = (turn + step) % 2;
      const Run run = RunProcess(which == 0 ? import : iconv);
      times[which].push_back(run.ms);
      peaks[which].push_back(run.peak_mib);
    }
  }
  taglines::bench::PrintRatios(what, "tagtool import --pick 700", times[0],
                               {{"iconv alone (yardstick)", times[1], goals ? kMostRatio : 0}},
                               "%.1f ms");
  const double peak = taglines::bench::Median(peaks[0]);
  char goal[64];
  std::snprintf(goal, sizeof goal, "at most %.0f MiB", kMostPeakMiB);
  taglines::bench::PrintFigure("  tagtool import, peak memory", peak, "%.1f MiB",
                               peak_goal ? goal : "", peak <= kMostPeakMiB);
  taglines::bench::PrintFigure("  iconv alone, peak memory", taglines::bench::Median(peaks[1]),
                               "%.1f MiB");
}

// tagtool check of `file` (which may have findings, exit 1), `turns` times: the medians.
void TimeCheck(const std::string& what, const std::string& file, int turns) {
  std::vector<double> times, peaks;
  for (int turn = 0; turn < turns; ++turn) {
    const Run run = RunProcess({TAGTOOL_BINARY, "check", file}, 1);
    times.push_back(run.ms);
    peaks.push_back(run.peak_mib);
  }
  taglines::bench::PrintFigure(what + ", time", taglines::bench::Median(times), "%.1f ms");
  taglines::bench::PrintFigure(what + ", peak memory", taglines::bench::Median(peaks), "%.1f MiB");
}

}  // namespace

int main(int argc, char** argv) {
  taglines::bench::RequireReleaseBuild();
  const int turns = argc > 1 ? std::atoi(argv[1]) : 7;
  if (turns < 1) {
    std::fprintf(stderr, "usage: %s [TURNS]\n", argv[0]);
    return 2;
  }
  char pattern[] = "/tmp/tagtool_bench.XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::filesystem::path folder = pattern;
  for (const size_t size : {size_t{2'500'000}, size_t{10'000'000}, kLargest}) {
    const std::filesystem::path file = folder / ("fortunes-" + std::to_string(size));
    WriteFortuneLike(file, size);
    char what[96];
    std::snprintf(what, sizeof what, "import of %.1f MB of fortune entries",
                  static_cast<double>(size) / 1e6);
    CompareImport(what, file.string(), true, turns, true, size == kLargest);
    std::filesystem::remove(file);
  }
  if (std::filesystem::exists(kFortunes)) {
    CompareImport("import of Debian's fortunes file", kFortunes, true, turns, false, false);
  }
  // 700 lines that each need transliteration, iconv's slow path, all of them kept.
  std::string quoted;
  for (int n = 1; n <= 700; ++n) {
    quoted += "\xe2\x80\x9cQuoted\xe2\x80\x9d \xe2\x80\x94 saying " + std::to_string(n) +
              ", \xe2\x82\xac"
              "5 at S\xc3\xa3o Paulo\n";
  }
  Write(folder / "quoted.txt", quoted);
  CompareImport("import of 700 lines, each transliterated", (folder / "quoted.txt").string(), false,
                turns, false, false);

  const std::string collection = (folder / "tags.dat").string();
  RunProcess({TAGTOOL_BINARY, "import", "-o", collection, (folder / "quoted.txt").string()});
  TimeCheck("check of an imported collection", collection, turns);
  std::filesystem::create_symlink("/dev/zero", folder / "zero.dat");
  TimeCheck("check of /dev/zero", (folder / "zero.dat").string(), turns);
  std::filesystem::remove_all(folder);
}
