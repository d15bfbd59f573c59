// The peak memory of meter-render writing the trace of a meter whose background is a
// 1 x 1 image tiled over it (one Draw line per pixel: 65,536 to 1,048,576 lines), beside
// the same run without a trace, as the ratio `x_untraced` of their peak resident sizes.
// Goal: the trace goes to its file as it is recorded, so the ratio stays near 1 whatever
// the number of lines (held in memory, the lines alone would take over 60 MiB at 1024).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A 24-bit BMP of one orange pixel.
// clang-format off
const unsigned char kDot[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1,
                              0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B,
                              0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x80, 0xFF, 0x00};
// clang-format on

fs::path PrepareScene(int side)
{
    const fs::path dir = fs::temp_directory_path() / ("bench-render-trace-" + std::to_string(side));
    fs::create_directories(dir);
    std::ofstream(dir / "dot.bmp", std::ios::binary).write(reinterpret_cast<const char*>(kDot), sizeof kDot);
    std::ofstream(dir / "tile.txt") << "object Gauge: TMeter\n  Width = " << side << "\n  Height = " << side
                                    << "\n  BackGroundImg = '" << (dir / "dot.bmp").string()
                                    << "'\n  BkgndFillMode = bfTile\nend\n";
    return dir;
}

// Runs meter-render to the end and returns its peak resident size in KiB.
long PeakKiB(const std::vector<std::string>& args)
{
    std::vector<std::string> words{METER_RENDER_PATH};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, METER_RENDER_PATH, nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
}

void BM_TraceToFile(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    const fs::path dir = PrepareScene(side);
    const std::string form = (dir / "tile.txt").string();
    long traced = 0;
    long untraced = 0;
    for (auto _ : state) {
        untraced = PeakKiB({"--form", form, "--png", (dir / "tile.png").string()});
        traced = PeakKiB(
            {"--form", form, "--png", (dir / "tile.png").string(), "--trace", (dir / "tile.txt.trace").string()});
    }
    if (traced < 0 || untraced < 0)
        state.SkipWithError("meter-render failed");
    state.counters["peak_KiB"] = static_cast<double>(traced);
    state.counters["untraced_KiB"] = static_cast<double>(untraced);
    state.counters["x_untraced"] = untraced > 0 ? static_cast<double>(traced) / static_cast<double>(untraced) : 0;
    fs::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_TraceToFile)->Arg(256)->Arg(1024)->Iterations(1)->Unit(benchmark::kMillisecond);
