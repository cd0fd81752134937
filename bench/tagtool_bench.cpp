// tagtool import through its library: Debian's fortunes file drawn down with --pick 700, as
// the README shows it, and 700 lines that each need transliteration, iconv's slow path; then
// check on the collection it made. The yardstick is iconv alone turning the same file into
// code page 437 in one call, the least any import must do. The process's peak memory is
// reported beside the times.
#include <benchmark/benchmark.h>
#include <iconv.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/process_stats.h"
#include "tools/tagtool/collection_check.h"
#include "tools/tagtool/import.h"
#include "tools/tagtool/tool_error.h"

namespace {

using namespace taglines::tagtool;

constexpr const char* kFortunes = "/usr/share/games/fortunes/fortunes";

void Import(benchmark::State& state, const std::vector<ImportInput>& inputs,
            const ImportOptions& options) {
  size_t bytes = 0;
  for (const ImportInput& input : inputs) bytes += input.bytes.size();
  for (auto _ : state) {
    const ImportResult result = ImportSayings(inputs, options);
    benchmark::DoNotOptimize(result.collection.data());
    state.counters["written"] = static_cast<double>(result.counts.written);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
  state.counters["peak_KiB"] = static_cast<double>(taglines::bench::ProcessPeakKilobytes(getpid()));
}

// The fortunes file as an import input, or nothing (and the benchmark skipped) without it.
std::optional<ImportInput> FortunesOrSkip(benchmark::State& state) {
  if (std::filesystem::exists(kFortunes)) return ImportInput{kFortunes, ReadWholeFile(kFortunes)};
  state.SkipWithError("no /usr/share/games/fortunes/fortunes (fortunes-min)");
  return std::nullopt;
}

// The README's example: fortune entries, 700 drawn with a fixed seed.
ImportOptions Picking700() {
  ImportOptions options;
  options.format = ImportFormat::Fortune;
  options.pick = 700;
  options.seed = 1;
  return options;
}

void BM_ImportFortunesPicking700(benchmark::State& state) {
  if (const std::optional<ImportInput> fortunes = FortunesOrSkip(state)) {
    Import(state, {*fortunes}, Picking700());
  }
}

void BM_Import700LinesAllTransliterated(benchmark::State& state) {
  std::string text;
  for (int n = 1; n <= 700; ++n) {
    text += "\xe2\x80\x9cQuoted\xe2\x80\x9d \xe2\x80\x94 saying " + std::to_string(n) +
            ", \xe2\x82\xac"
            "5 at S\xc3\xa3o Paulo\n";
  }
  Import(state, {{"quoted.txt", text}}, {});
}

void BM_CheckTheImportedFortunes(benchmark::State& state) {
  const std::optional<ImportInput> fortunes = FortunesOrSkip(state);
  if (!fortunes) return;
  const std::string collection = ImportSayings({*fortunes}, Picking700()).collection;
  const auto* bytes = reinterpret_cast<const uint8_t*>(collection.data());
  for (auto _ : state) {
    const CheckReport report = CheckCollection({bytes, collection.size()});
    benchmark::DoNotOptimize(report.faults);
  }
  state.counters["peak_KiB"] = static_cast<double>(taglines::bench::ProcessPeakKilobytes(getpid()));
}

// The yardstick: the whole fortunes file through iconv in one call, nothing else.
void BM_YardstickIconvAloneOnTheFortunes(benchmark::State& state) {
  std::optional<ImportInput> fortunes = FortunesOrSkip(state);
  if (!fortunes) return;
  std::string& text = fortunes->bytes;
  std::string out(text.size() * 4, '\0');
  for (auto _ : state) {
    iconv_t converter = iconv_open("CP437//TRANSLIT", "UTF-8");
    char* in = text.data();
    size_t in_left = text.size();
    char* to = out.data();
    size_t out_left = out.size();
    iconv(converter, &in, &in_left, &to, &out_left);
    iconv_close(converter);
    benchmark::DoNotOptimize(out.data());
  }
}

BENCHMARK(BM_YardstickIconvAloneOnTheFortunes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ImportFortunesPicking700)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckTheImportedFortunes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Import700LinesAllTransliterated)->Unit(benchmark::kMicrosecond);

}  // namespace
