/*
 * Spawns a program with redirected standard streams, waits for it, and describes the files around
 * it. StartProgram hands back a process id that goes to just one of the waiting functions, because
 * a wait reaps the child and its status is then gone. A TFifoReader is made before the writing
 * program starts, collects data on its own thread, and is finished after that program has ended.
 */
#include "tests/support/program_run.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace torvane {

namespace {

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
    void Close(int fd) { posix_spawn_file_actions_addclose(&FActions, fd); }
    void ChangeDir(const std::string& dir) { posix_spawn_file_actions_addchdir_np(&FActions, dir.c_str()); }
    const posix_spawn_file_actions_t* Get() const { return &FActions; }

private:
    posix_spawn_file_actions_t FActions;
};

int WaitStatus(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            throw std::runtime_error("waitpid failed");
    return status;
}

}  // namespace

pid_t StartProgram(const TProgramLaunch& launch)
{
    TFileActions actions;
    // File actions run in the child in the order they were added, so changing directory first
    // makes relative stream paths, and a relative Argv[0], resolve against WorkDir.
    actions.ChangeDir(launch.WorkDir.string());
    if (launch.Stdin.empty())
        actions.Close(0);
    else
        actions.Open(0, launch.Stdin, O_RDONLY);
    actions.Open(1, launch.Stdout, O_WRONLY | O_CREAT | O_TRUNC);
    actions.Open(2, launch.Stderr, O_WRONLY | O_CREAT | O_TRUNC);
    std::vector<std::string> words = launch.Argv;
    std::vector<char*> argv;
    // posix_spawn takes pointers to writable text, so argv points into the copy, which must not be
    // resized or destroyed before the call.
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], actions.Get(), nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " + launch.Argv.front());
    return pid;
}

int WaitForExit(pid_t pid)
{
    const int status = WaitStatus(pid);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int WaitForExit(pid_t pid, long& peakMemoryKib)
{
    int status = 0;
    struct rusage usage {};
    // wait4 reports the usage of this one child; getrusage over all children would mix in the peak
    // of earlier, larger programs.
    while (::wait4(pid, &status, 0, &usage) < 0)
        if (errno != EINTR)
            throw std::runtime_error("wait4 failed");
    peakMemoryKib = usage.ru_maxrss;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int WaitForSignal(pid_t pid)
{
    const int status = WaitStatus(pid);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

std::vector<std::string> WithAddressSpaceLimit(long kib, const std::vector<std::string>& argv)
{
    // The word after the script becomes $0 and the rest "$@", so an argument with spaces stays one
    // argument. exec puts the program in the shell's own process, so waiting on the started id
    // gives the program's exit code or signal.
    std::vector<std::string> all{"/bin/sh", "-c", "ulimit -v " + std::to_string(kib) + " && exec \"$0\" \"$@\""};
    all.insert(all.end(), argv.begin(), argv.end());
    return all;
}

bool AddressSpaceLimitUnusable() { return BuiltWithSanitizers(); }

bool BuiltWithSanitizers()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

std::filesystem::path MakeTempDir(const char* pattern)
{
    // The pattern must end in XXXXXX; mkdtemp overwrites those letters in this string, which then
    // holds the real name.
    std::string path = (std::filesystem::temp_directory_path() / pattern).string();
    if (!::mkdtemp(path.data()))
        throw std::runtime_error("mkdtemp failed");
    return path;
}

std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {

std::string Describe(const std::filesystem::path& path)
{
    namespace fs = std::filesystem;
    // symlink_status looks at the link itself, so a dangling link is still described. A FIFO is
    // named but not opened, as reading it could block.
    switch (fs::symlink_status(path).type()) {
    case fs::file_type::symlink: return "link to " + fs::read_symlink(path).string();
    case fs::file_type::directory: return "directory";
    case fs::file_type::fifo: return "fifo";
    case fs::file_type::character: return "character device";
    case fs::file_type::regular:
        return fs::file_size(path) > 65536 ? std::to_string(fs::file_size(path)) + " bytes" : ReadWholeFile(path);
    default: return "other";
    }
}

}  // namespace

std::map<std::string, std::string> DescribeEntries(const std::filesystem::path& dir)
{
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        entries[entry.path().lexically_relative(dir).string()] = Describe(entry.path());
    return entries;
}

bool MakeDeviceNode(const std::filesystem::path& path, unsigned major, unsigned minor)
{
    return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(major, minor)) == 0;
}

bool IsCharacterDevice(const std::filesystem::path& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}

bool IsFifo(const std::filesystem::path& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// Opened without waiting for a writer, so that the reader holds this very FIFO from the
// start, even when a faulty program later puts a plain file in its place.
TFifoReader::TFifoReader(std::filesystem::path path) : FFd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
{
    if (FFd < 0)
        throw std::runtime_error("cannot open the FIFO " + path.string());
    // Started once the other members exist. Only this thread touches FData until Finish has joined
    // it, so no lock is needed.
    FThread = std::thread([this] {
        char buffer[65536];
        for (;;) {
            pollfd ready{FFd, POLLIN, 0};
            // Polling comes before reading because, with no writer yet, read returns 0 just as it
            // does after a close, while on Linux poll times out until a first writer has come.
            // FStop is looked at only after 20 ms of silence.
            if (::poll(&ready, 1, 20) == 0) {
                if (!FStop)
                    continue;
                // The program has ended: what it wrote is in the pipe.
                ssize_t n = 0;
                while ((n = ::read(FFd, buffer, sizeof buffer)) > 0)
                    FData.append(buffer, static_cast<std::size_t>(n));
                return;
            }
            const ssize_t n = ::read(FFd, buffer, sizeof buffer);
            if (n > 0)
                FData.append(buffer, static_cast<std::size_t>(n));
            else if (n == 0 || errno != EAGAIN)
                return;  // the writer closed it
        }
    });
}

TFifoReader::~TFifoReader()
{
    // The thread uses FFd, so it must be joined before the descriptor is closed.
    if (FThread.joinable())
        Finish();
    ::close(FFd);
}

std::string TFifoReader::Finish()
{
    // Set before the join, or a FIFO that no writer opened would keep the thread polling forever.
    // A second call skips the join and returns the same text.
    FStop = true;
    if (FThread.joinable())
        FThread.join();
    return FData;
}

}  // namespace torvane
