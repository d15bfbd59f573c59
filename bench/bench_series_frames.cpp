// meter-render as a frame source for a video encoder: frames a second of a 10,000-line
// series (every line a new needle position), the demonstration meter at 305 x 217 and at
// 1220 x 868, to --raw /dev/null, --y4m /dev/null and --frames (PNG) in a temporary
// directory, with and without --transparent. Each run is the real program; `fps` is
// frames over the child's CPU time (user + system), so that other load on the machine
// counts less, and `wall_fps` over wall time. The baseline of the same
// run, BM_BareRepaintLoop, writes Value 10,000 times in this process with no output at
// all; `x_bare` is a run's time per frame over the baseline's.
// Goals: --raw >= 20,000 frames a second, --frames >= 2,000 at 305 x 217; with alpha
// (--background none, the dial window clNone) --raw >= 40,000, --grey 1 --dither ordered
// PNG frames >= 4,000, --rgb565 >= 40,000, and --boxes adding at most 5 % to --raw.
// BM_SeriesMemory: the peak resident size of a 10^6-line series beside a 10^4-line one
// with the same number of frames (`x_10k_lines`, goal: about 1, memory flat).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sched.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <vector>

#include "bench/demo_model_host.h"

extern char** environ;

using namespace torvane;

namespace {

namespace fs = std::filesystem;

constexpr int Frames = 10'000;

double Now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One core for the benchmark and the programs it starts (they inherit it).
void PinToOneCore()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(static_cast<unsigned>(sched_getcpu()), &set);
    sched_setaffinity(0, sizeof set, &set);
}

// The value of line i: steps of 0.7 over the scale and back, so that every frame moves
// the needle.
double SweepValue(long i) { return -100 + static_cast<double>((i * 7) % 2001) / 10; }

const fs::path& WorkDir()
{
    static const fs::path dir = [] {
        PinToOneCore();
        const fs::path d = fs::temp_directory_path() / "bench-series-frames";
        fs::create_directories(d);
        std::ofstream series(d / "series.txt");
        for (long i = 0; i < Frames; ++i)
            series << i / 1000.0 << ' ' << SweepValue(i) << '\n';
        std::ofstream million(d / "million.txt");
        for (long i = 0; i < 1'000'000; ++i)
            million << i / 1000.0 << ' ' << SweepValue(i) << '\n';
        return d;
    }();
    return dir;
}

struct TChildRun {
    bool Ok = false;
    double Wall = 0;
    double Cpu = 0;
    long PeakKiB = 0;
};

TChildRun RunMeterRender(const std::vector<std::string>& args)
{
    std::vector<std::string> words{METER_RENDER_PATH};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    TChildRun run;
    const double start = Now();
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, METER_RENDER_PATH, &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!started)
        return run;
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    run.Wall = Now() - start;
    run.Cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
              static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    run.PeakKiB = usage.ru_maxrss;
    run.Ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// Seconds of CPU per Value write of the demonstration meter's model and its repaint onto
// a bitmap at that size, no output.
double BareRepaintSeconds(int width, int height)
{
    TDemoModelHost host(width, height);
    const double start = ThreadSeconds();
    for (long i = 0; i < Frames; ++i) {
        host.Model().SetValue(SweepValue(i));
        host.Paint();
    }
    return (ThreadSeconds() - start) / Frames;
}

void BM_BareRepaintLoop(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = width == 305 ? 217 : 868;
    double seconds = 0;
    for (auto _ : state) {
        seconds = BareRepaintSeconds(width, height);
        state.SetIterationTime(seconds * Frames);
    }
    state.counters["fps"] = 1 / seconds;
}

enum TOutput { Raw, RawTransparent, Y4m, Png, PngTransparent, RawAlpha, RawAlphaBoxes, RawBoxes, Grey1, Rgb565 };
const char* const OutputNames[] = {"raw",       "raw_transparent", "y4m",       "png",           "png_transparent",
                                   "raw_alpha", "raw_alpha_boxes", "raw_boxes", "grey1_ordered", "rgb565"};

void BM_SeriesFrames(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = width == 305 ? 217 : 868;
    const auto output = static_cast<TOutput>(state.range(1));
    state.SetLabel(OutputNames[output]);
    const fs::path frames = WorkDir() / "frames";
    std::vector<std::string> args{"--series", (WorkDir() / "series.txt").string(), "--size",
                                  std::to_string(width) + "x" + std::to_string(height)};
    if (output == Raw || output == RawTransparent || output == RawAlpha || output == RawAlphaBoxes ||
        output == RawBoxes)
        args.insert(args.end(), {"--raw", "/dev/null"});
    else if (output == Y4m)
        args.insert(args.end(), {"--y4m", "/dev/null"});
    else if (output == Rgb565)
        args.insert(args.end(), {"--rgb565", "/dev/null"});
    else
        args.insert(args.end(), {"--frames", (frames / "f%05d.png").string()});
    if (output == RawTransparent || output == PngTransparent)
        args.insert(args.end(), {"--transparent", "clBtnFace"});
    if (output == RawAlpha || output == RawAlphaBoxes)
        args.insert(args.end(), {"--background", "none", "--set", "ColorBakG=clNone"});
    if (output == RawAlphaBoxes || output == RawBoxes)
        args.insert(args.end(), {"--boxes", "/dev/null"});
    if (output == Grey1)
        args.insert(args.end(), {"--grey", "1", "--dither", "ordered"});
    const double bare = BareRepaintSeconds(width, height);
    TChildRun run;
    for (auto _ : state) {
        fs::remove_all(frames);
        fs::create_directories(frames);
        run = RunMeterRender(args);
        if (!run.Ok) {
            state.SkipWithError("meter-render failed");
            return;
        }
        state.SetIterationTime(run.Cpu);
    }
    fs::remove_all(frames);
    state.counters["fps"] = Frames / run.Cpu;
    state.counters["wall_fps"] = Frames / run.Wall;
    state.counters["bare_fps"] = 1 / bare;
    state.counters["x_bare"] = run.Cpu / Frames / bare;
}

void BM_SeriesMemory(benchmark::State& state)
{
    TChildRun tenThousand;
    TChildRun million;
    for (auto _ : state) {
        tenThousand = RunMeterRender({"--series", (WorkDir() / "series.txt").string(), "--raw", "/dev/null"});
        million =
            RunMeterRender({"--series", (WorkDir() / "million.txt").string(), "--fps", "10", "--raw", "/dev/null"});
        if (!tenThousand.Ok || !million.Ok) {
            state.SkipWithError("meter-render failed");
            return;
        }
        state.SetIterationTime(million.Cpu);
    }
    state.counters["peak_KiB_10k_lines"] = static_cast<double>(tenThousand.PeakKiB);
    state.counters["peak_KiB_1M_lines"] = static_cast<double>(million.PeakKiB);
    state.counters["x_10k_lines"] = static_cast<double>(million.PeakKiB) / static_cast<double>(tenThousand.PeakKiB);
}

}  // namespace

BENCHMARK(BM_BareRepaintLoop)->Arg(305)->Arg(1220)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeriesFrames)
    ->ArgsProduct({{305, 1220},
                   {Raw, RawTransparent, Y4m, Png, PngTransparent, RawAlpha, RawAlphaBoxes, RawBoxes, Grey1, Rgb565}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeriesMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
