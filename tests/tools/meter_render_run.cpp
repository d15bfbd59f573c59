/*
 * Launches meter-render as a child process for a test, waits for it and hands back its exit status
 * and output as text. Launch builds the command and Finish waits and reads the streams; Run and
 * RunWith adjust the launch in between, Start stops before Finish, and Trace is built on Run. The
 * launches of a test share the same two stream files, so a result holds their text, not their
 * paths.
 */
#include "tests/tools/meter_render_run.h"

#include <fstream>
#include <png.h>
#include <sstream>

namespace torvane {

std::vector<std::uint8_t> ReadPngPixels(const std::filesystem::path& path, std::uint32_t format)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    std::vector<std::uint8_t> pixels;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        ADD_FAILURE() << path << ": " << png.message;
        return pixels;
    }
    // Must come after the header is read and before the size is taken: PNG_IMAGE_SIZE depends on
    // the format, so a 305 x 217 picture needs 198555 bytes as RGB but 264740 as RGBA.
    png.format = format;
    pixels.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr))
        ADD_FAILURE() << path << ": " << png.message;
    return pixels;
}

void MeterRenderTest::SetUp()
{
    WorkDir = MakeTempDir("meter-render-work-XXXXXX");
    StreamDir = MakeTempDir("meter-render-streams-XXXXXX");
}

void MeterRenderTest::TearDown()
{
    std::filesystem::remove_all(WorkDir);
    std::filesystem::remove_all(StreamDir);
}

namespace {

TProgramLaunch Launch(const std::vector<std::string>& args, const std::filesystem::path& workDir,
                      const std::filesystem::path& streamDir)
{
    TProgramLaunch launch;
    launch.Argv = {METER_RENDER_PATH};
    launch.Argv.insert(launch.Argv.end(), args.begin(), args.end());
    launch.WorkDir = workDir;
    launch.Stdout = (streamDir / "stdout").string();
    launch.Stderr = (streamDir / "stderr").string();
    return launch;
}

TRunResult Finish(pid_t pid, const TProgramLaunch& launch, bool captureStdout)
{
    TRunResult result;
    // Waits first, since the stream files are complete only when the process has ended. Standard
    // output sent elsewhere by the caller is not read back and Out stays empty; reading /dev/full
    // would never end.
    result.ExitStatus = WaitForExit(pid);
    if (captureStdout)
        result.Out = ReadWholeFile(launch.Stdout);
    result.Err = ReadWholeFile(launch.Stderr);
    return result;
}

}  // namespace

TRunResult MeterRenderTest::Run(const std::vector<std::string>& args, const std::string& stdoutFile) const
{
    TProgramLaunch launch = Launch(args, WorkDir, StreamDir);
    if (!stdoutFile.empty())
        launch.Stdout = stdoutFile;
    return Finish(StartProgram(launch), launch, stdoutFile.empty());
}

TRunResult MeterRenderTest::RunWith(const std::vector<std::string>& args, const std::string& stdinFile,
                                    long memoryKib) const
{
    TProgramLaunch launch = Launch(args, WorkDir, StreamDir);
    launch.Stdin = stdinFile;
    if (memoryKib != 0)
        launch.Argv = WithAddressSpaceLimit(memoryKib, launch.Argv);
    return Finish(StartProgram(launch), launch, true);
}

// Nothing here waits for the process, so the caller has to collect the pid, and do so before
// TearDown removes the directories.
pid_t MeterRenderTest::Start(const std::vector<std::string>& args) const
{
    return StartProgram(Launch(args, WorkDir, StreamDir));
}

std::vector<std::string> MeterRenderTest::Trace(const std::vector<std::string>& args) const
{
    std::vector<std::string> all{"--trace", "-"};
    all.insert(all.end(), args.begin(), args.end());
    const TRunResult r = Run(all);
    EXPECT_EQ(r.ExitStatus, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    return SplitLines(r.Out);
}

void MeterRenderTest::WriteFile(const std::string& name, const std::string& text) const
{
    std::ofstream(Path(name), std::ios::binary) << text;
}

std::vector<std::string> MeterRenderTest::FilesLeft() const
{
    std::vector<std::string> names;
    // A directory is iterated in no particular order, hence the sort below. Subdirectories are
    // listed by name but not entered.
    for (const auto& entry : std::filesystem::directory_iterator(WorkDir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A final newline adds no empty line, but an empty line in the middle is kept: "a\n\nb\n"
    // gives "a", "" and "b".
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> LinesStartingWith(const std::vector<std::string>& trace, const std::string& prefix)
{
    std::vector<std::string> found;
    for (const std::string& line : trace)
        if (line.rfind(prefix, 0) == 0)
            found.push_back(line);
    return found;
}

}  // namespace torvane
