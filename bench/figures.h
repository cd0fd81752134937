// How the whole-process benchmarks report: medians of runs taken in turns with a yardstick,
// and each figure beside its goal, so that a reader sees at once what was met.
#pragma once

#include <string>
#include <vector>

namespace taglines::bench {

// The middle value of `values` (the upper middle of an even count); 0 for none.
double Median(std::vector<double> values);

// Prints `label` and `value` (with `format`, such as "%.1f ms") as one line of a report, and,
// when `goal` is not empty, the goal and whether the value `met` it.
void PrintFigure(const std::string& label, double value, const char* format,
                 const std::string& goal = {}, bool met = true);

// A yardstick's figures beside a program's, and the goal for their ratio (none when 0).
struct Yardstick {
  std::string name;
  std::vector<double> values;
  double most_ratio = 0;
};

// Prints `what`, a program's median (with `format`, such as "%.1f ms") and each yardstick's
// median with the ratio of the program's to it and that ratio's goal.
void PrintRatios(const std::string& what, const std::string& program,
                 const std::vector<double>& program_values,
                 const std::vector<Yardstick>& yardsticks, const char* format);

}  // namespace taglines::bench
