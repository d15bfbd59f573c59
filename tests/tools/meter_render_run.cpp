#include "tests/tools/meter_render_run.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::filesystem::path MakeTempDir(const char* pattern)
{
    std::string path = (std::filesystem::temp_directory_path() / pattern).string();
    if (!::mkdtemp(path.data()))
        throw std::runtime_error("mkdtemp failed");
    return path;
}

// posix_spawn file actions, released with the object.
class TFileActions {
public:
    TFileActions() { posix_spawn_file_actions_init(&FActions); }
    ~TFileActions() { posix_spawn_file_actions_destroy(&FActions); }
    TFileActions(const TFileActions&) = delete;
    TFileActions& operator=(const TFileActions&) = delete;
    void Open(int fd, const std::string& path, int flags)
    {
        posix_spawn_file_actions_addopen(&FActions, fd, path.c_str(), flags, 0644);
    }
    void ChangeDir(const std::string& dir) { posix_spawn_file_actions_addchdir_np(&FActions, dir.c_str()); }
    const posix_spawn_file_actions_t* Get() const { return &FActions; }

private:
    posix_spawn_file_actions_t FActions;
};

} // namespace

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

TRunResult MeterRenderTest::Run(const std::vector<std::string>& args, const std::string& stdoutFile) const
{
    const std::string outPath = stdoutFile.empty() ? (StreamDir / "stdout").string() : stdoutFile;
    const std::string errPath = (StreamDir / "stderr").string();
    TFileActions actions;
    actions.ChangeDir(WorkDir.string());
    actions.Open(0, "/dev/null", O_RDONLY);
    actions.Open(1, outPath, O_WRONLY | O_CREAT | O_TRUNC);
    actions.Open(2, errPath, O_WRONLY | O_CREAT | O_TRUNC);

    std::vector<std::string> words{METER_RENDER_PATH};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    TRunResult result;
    pid_t pid = 0;
    if (posix_spawn(&pid, METER_RENDER_PATH, actions.Get(), nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " METER_RENDER_PATH);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status))
        result.ExitStatus = WEXITSTATUS(status);
    if (stdoutFile.empty())
        result.Out = ReadWholeFile(outPath);
    result.Err = ReadWholeFile(errPath);
    return result;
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
    for (const auto& entry : std::filesystem::directory_iterator(WorkDir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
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
