// KERNEL: reading win.ini. One GetProfileString on a file of N keys in one
// section, asked for its last key: the time grows with N, not with N squared.
#include <windows.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

// A win.ini of [windows] with keys key0 to key<N-1>; the last is asked for.
std::string writeProfile(int keys) {
    char name[] = "/tmp/plmr-bench-profile-XXXXXX";
    const int fd = mkstemp(name);
    close(fd);
    std::ofstream out(name, std::ios::binary);
    out << "[windows]\n";
    for (int i = 0; i < keys; ++i)
        out << "key" << i << "=value " << i << '\n';
    setenv("PELMORA_WIN_INI", name, 1);
    return name;
}

void getProfileString(benchmark::State& state) {
    const int keys = int(state.range(0));
    const std::string file = writeProfile(keys);
    const std::string last = "key" + std::to_string(keys - 1);
    char value[64];
    for (auto _ : state) {
        GetProfileString("windows", last.c_str(), "", value, sizeof value);
        benchmark::DoNotOptimize(value);
    }
    state.SetComplexityN(keys);
    std::remove(file.c_str());
    unsetenv("PELMORA_WIN_INI");
}
BENCHMARK(getProfileString)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
