// Throughput of the key=value reader on a generated 10 MB configuration file.
#include <benchmark/benchmark.h>

#include <string>

#include "core/configuration.h"
#include "core/name_table.h"

namespace {

std::string makeConfiguration(size_t bytes) {
  std::string text;
  // The extra room holds the last line, which can run past the requested size.
  text.reserve(bytes + 128);
  // Rotates through four line kinds: a comment, then three key forms. Keys are built from i modulo
  // a constant, so the same key names recur many times.
  for (int i = 0; text.size() < bytes; i++) {
    switch (i % 4) {
      case 0: text += "; section " + std::to_string(i) + "\r\n"; break;
      case 1: text += "hud.inventory.item_" + std::to_string(i % 5000) + "=" + std::to_string(i) + "\r\n"; break;
      case 2: text += "scenes.paths.folder_" + std::to_string(i % 700) + "=data/scenes/some/longer/value/" + std::to_string(i) + "\r\n"; break;
      default: text += "real." + std::to_string(i % 300) + "=0." + std::to_string(i) + "\r\n"; break;
    }
  }
  return text;
}

void BM_ConfigurationParse(benchmark::State &state) {
  const std::string text = makeConfiguration(10 * 1024 * 1024);
  for (auto _ : state) {
    // A fresh name table and configuration in each iteration, so every parse starts empty.
    HoNameTable names;
    HoConfiguration config(&names);
    config.loadFromText(text.c_str());
    benchmark::DoNotOptimize(config.entries().count());
  }
  // Throughput is counted in bytes of input text.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}
BENCHMARK(BM_ConfigurationParse)->Unit(benchmark::kMillisecond);

void BM_ConfigurationLookup(benchmark::State &state) {
  HoNameTable names;
  HoConfiguration config(&names);
  // Loaded once from a 64 KB text before the timed loop, so only the two lookups are timed.
  config.loadFromText(makeConfiguration(64 * 1024).c_str());
  for (auto _ : state) {
    benchmark::DoNotOptimize(config.findEntry("real.17"));
    benchmark::DoNotOptimize(config.findEntry("never.used.key"));
  }
}
BENCHMARK(BM_ConfigurationLookup);

}  // namespace
