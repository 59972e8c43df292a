// The conversion engine: loading the shipped unit table file, and converting a value in a
// 20-unit dimension and formatting every result line, as one unit click does.
#include "plmrcalc.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const char* const SHIPPED_FILE = PELMORA_SOURCE_DIR "/data/plmr.dat";

void loadShippedFile(benchmark::State& state) {
    auto tables = std::make_unique<PelmoraClass>(SHIPPED_FILE);
    for (auto _ : state) {
        const int result = tables->Open(SHIPPED_FILE);
        if (result != 1) {
            state.SkipWithError("the shipped plmr.dat did not load");
            break;
        }
        benchmark::DoNotOptimize(tables->dimension);
    }
}
BENCHMARK(loadShippedFile);

void convertAndFormatAllLines(benchmark::State& state) {
    auto tables = std::make_unique<PelmoraClass>(SHIPPED_FILE);
    int dimension = -1;
    for (int k = 0; k < tables->number_of_dimensions; ++k)
        if (tables->Dimension(k).NumberOfConversions() == MAX_CONVERSIONS) {
            dimension = k;
            break;
        }
    if (dimension < 0) {
        state.SkipWithError("the shipped plmr.dat has no dimension of 20 units");
        return;
    }
    tables->Set(dimension);
    tables->SetConversion(3);
    char line[CONVERSION_LINE_SIZE];
    float value = 2.5f;
    for (auto _ : state) {
        tables->Convert(value);
        for (int i = 0; i < tables->NumberOfConversions(); ++i) {
            tables->Conversion(line, i);
            benchmark::DoNotOptimize(line);
        }
        value += 1.0f;
    }
    state.SetLabel(tables->Name(dimension));
}
BENCHMARK(convertAndFormatAllLines);

} // namespace

BENCHMARK_MAIN();
