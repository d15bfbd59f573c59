#pragma once
// Starting a built program as a user does, in a directory of its own, and the odd files
// its output tests need (FIFOs, device nodes).
#include <atomic>
#include <filesystem>
#include <map>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace torvane {

struct TProgramLaunch {
    std::vector<std::string> Argv;  // Argv[0]: the program's path
    std::filesystem::path WorkDir;
    std::string Stdin = "/dev/null";  // empty: the program starts with standard input closed
    std::string Stdout;               // opened for writing, created and truncated when a regular file
    std::string Stderr;
};

// Starts the program; throws when it cannot be started.
pid_t StartProgram(const TProgramLaunch& launch);
// Waits for it and returns its exit code, or -1 when it did not exit normally (a signal).
int WaitForExit(pid_t pid);
// The same, also giving the program's peak resident memory in KiB (getrusage's ru_maxrss).
int WaitForExit(pid_t pid, long& peakMemoryKib);
// Waits for it and returns the signal that ended it, or 0 when it exited.
int WaitForSignal(pid_t pid);

// The same command run under `ulimit -v kib`, through the shell.
std::vector<std::string> WithAddressSpaceLimit(long kib, const std::vector<std::string>& argv);
// True in a build whose address space cannot be limited (the sanitizers reserve terabytes).
bool AddressSpaceLimitUnusable();
// True in a sanitizer build: its programs reserve shadow memory and hold freed memory in
// quarantine, so their peak memory says nothing about the program's own.
bool BuiltWithSanitizers();

std::filesystem::path MakeTempDir(const char* pattern);
std::string ReadWholeFile(const std::filesystem::path& path);
// Every entry below `dir`, by its path relative to `dir` (links not followed): a link
// shows its target, a regular file its contents (its size when over 64 KiB), anything
// else its kind. Two snapshots are equal when nothing there changed.
std::map<std::string, std::string> DescribeEntries(const std::filesystem::path& dir);

// A device node of the given numbers at `path` (1,3: the null device; 1,7: the full
// device), so that a test that writes to a device can never damage the machine's own;
// false when this user may not create one.
bool MakeDeviceNode(const std::filesystem::path& path, unsigned major, unsigned minor);
bool IsCharacterDevice(const std::filesystem::path& path);
bool IsFifo(const std::filesystem::path& path);

// Reads a FIFO in a thread of its own until its writer closed it; Finish, called when
// the writing program has ended, returns what came through, also when no writer ever
// opened it.
class TFifoReader {
public:
    explicit TFifoReader(std::filesystem::path path);
    ~TFifoReader();
    TFifoReader(const TFifoReader&) = delete;
    TFifoReader& operator=(const TFifoReader&) = delete;
    std::string Finish();

private:
    int FFd;
    std::string FData;
    std::atomic<bool> FStop{false};
    std::thread FThread;
};

}  // namespace torvane
