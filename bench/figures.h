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

// The median of program_values[i] / yardstick_values[i]: turn i ran both under the same load,
// so a machine that speeds up or slows down during the run moves neither side of a turn's
// ratio alone. 0 when no turn has both.
double TurnByTurnRatio(const std::vector<double>& program_values,
                       const std::vector<double>& yardstick_values);

// Prints `what`, a program's median (with `format`, such as "%.1f ms") and each yardstick's
// median with the turn-by-turn ratio of the program to it and that ratio's goal. The values
// of each are in the order of the turns.
void PrintRatios(const std::string& what, const std::string& program,
                 const std::vector<double>& program_values,
                 const std::vector<Yardstick>& yardsticks, const char* format);

}  // namespace taglines::bench
