// One column for the figures, so that the reports of every benchmark read alike.
#include "bench/figures.h"

#include <algorithm>
#include <cstdio>

namespace taglines::bench {
namespace {

// Both printers pad labels to this width, so their numbers line up; a longer label is not cut but
// pushes its number to the right.
constexpr int kLabelWidth = 44;

}  // namespace

// Sorts its own copy, which leaves the caller's values in turn order, as TurnByTurnRatio needs to
// pair them by index.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void PrintFigure(const std::string& label, double value, const char* format,
                 const std::string& goal, bool met) {
  char number[64];
  // `format` must take exactly one double; text past 63 characters is cut.
  std::snprintf(number, sizeof number, format, value);
  std::printf("%-*s %s", kLabelWidth, label.c_str(), number);
  if (!goal.empty()) std::printf("  (goal: %s; %s)", goal.c_str(), met ? "met" : "MISSED");
  std::printf("\n");
}

double TurnByTurnRatio(const std::vector<double>& program_values,
                       const std::vector<double>& yardstick_values) {
  std::vector<double> ratios;
  for (size_t i = 0; i < program_values.size() && i < yardstick_values.size(); ++i) {
    // A turn whose yardstick is zero or less is dropped, so nothing divides by zero. Values {10,
    // 40, 30} against {10, 20, 30} give ratios 1, 2, 1 and the median 1, whereas dividing the
    // medians would give 1.5.
    if (yardstick_values[i] > 0) ratios.push_back(program_values[i] / yardstick_values[i]);
  }
  return Median(ratios);
}

void PrintRatios(const std::string& what, const std::string& program,
                 const std::vector<double>& program_values,
                 const std::vector<Yardstick>& yardsticks, const char* format) {
  const double ours = Median(program_values);
  std::printf("%s, medians of %zu turns each, ratios turn by turn:\n", what.c_str(),
              program_values.size());
  PrintFigure("  " + program, ours, format);
  for (const Yardstick& yardstick : yardsticks) {
    const double floor = Median(yardstick.values);
    const double ratio = TurnByTurnRatio(program_values, yardstick.values);
    char value[96];
    std::snprintf(value, sizeof value, format, floor);
    std::printf("%-*s %-10s ratio %.2f", kLabelWidth, ("  " + yardstick.name).c_str(), value,
                ratio);
    if (yardstick.most_ratio > 0) {
      // A ratio of 0 means that no turn could be compared, so it counts as missed although it is
      // below the limit.
      std::printf("  (goal: at most %.2f; %s)", yardstick.most_ratio,
                  ratio > 0 && ratio <= yardstick.most_ratio ? "met" : "MISSED");
    }
    std::printf("\n");
  }
}

}  // namespace taglines::bench
