// KERNEL: reading win.ini, as Print does first. One GetProfileString on a
// file of N keys in one section, asked for its last key: once the file has
// been read, the time does not grow with N; a file that changed is read
// again, in time that grows with N, not with N squared.
#include <windows.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives the file a modification time `age` seconds in the past: a win.ini
// is not written in the second that Print reads it.
void setAge(const std::string& file, long age) {
    timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= age;
    times[1] = times[0];
    utimensat(AT_FDCWD, file.c_str(), times, 0);
}

// A win.ini of [windows] with keys key0 to key<N-1>; the last is asked for.
std::string writeProfile(int keys) {
    char name[] = "/tmp/plmr-bench-profile-XXXXXX";
    const int fd = mkstemp(name);
    close(fd);
    {
        std::ofstream out(name, std::ios::binary);
        out << "[windows]\n";
        for (int i = 0; i < keys; ++i)
            out << "key" << i << "=value " << i << '\n';
    }
    setAge(name, 3600);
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
    std::remove(file.c_str());
    unsetenv("PELMORA_WIN_INI");
}
BENCHMARK(getProfileString)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The file's modification time changes before every call.
void getProfileStringAfterAChange(benchmark::State& state) {
    const int keys = int(state.range(0));
    const std::string file = writeProfile(keys);
    const std::string last = "key" + std::to_string(keys - 1);
    char value[64];
    long age = 3600;
    for (auto _ : state) {
        state.PauseTiming();
        setAge(file, ++age);
        state.ResumeTiming();
        GetProfileString("windows", last.c_str(), "", value, sizeof value);
        benchmark::DoNotOptimize(value);
    }
    state.SetComplexityN(keys);
    std::remove(file.c_str());
    unsetenv("PELMORA_WIN_INI");
}
BENCHMARK(getProfileStringAfterAChange)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
