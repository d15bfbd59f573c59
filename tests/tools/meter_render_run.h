#pragma once
// Runs the built meter-render program in a scratch directory of its own and captures
// what it writes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/program_run.h"

namespace torvane {

struct TRunResult {
    int ExitStatus = -1;  // the exit code, or -1 when the program did not exit normally
    std::string Out;
    std::string Err;
};

// Every test gets an empty working directory for the program's outputs; the captured
// standard streams are kept elsewhere, so that the directory shows exactly the files the
// program left.
class MeterRenderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs meter-render with `args` in WorkDir; standard output goes to `stdoutFile` when
    // given (e.g. "/dev/full"), otherwise it is captured.
    TRunResult Run(const std::vector<std::string>& args, const std::string& stdoutFile = {}) const;
    // The same with standard input read from `stdinFile` and the address space limited
    // to `memoryKib` when not 0.
    TRunResult RunWith(const std::vector<std::string>& args, const std::string& stdinFile, long memoryKib = 0) const;
    // Starts meter-render with `args` in WorkDir and returns at once; standard output is
    // captured in StreamDir.
    pid_t Start(const std::vector<std::string>& args) const;
    // The trace of the default meter with the given extra arguments, one line each;
    // fails the test when the program does not succeed.
    std::vector<std::string> Trace(const std::vector<std::string>& args = {}) const;

    std::filesystem::path Path(const std::string& name) const { return WorkDir / name; }
    void WriteFile(const std::string& name, const std::string& text) const;
    std::vector<std::string> FilesLeft() const;

    std::filesystem::path WorkDir;
    std::filesystem::path StreamDir;
};

std::vector<std::string> SplitLines(const std::string& text);
// A PNG file's pixels in one of libpng's simplified formats (PNG_FORMAT_RGBA, _GRAY, ...);
// a file that does not read fails the test and gives none.
std::vector<std::uint8_t> ReadPngPixels(const std::filesystem::path& path, std::uint32_t format);
// The lines of `trace` that start with `prefix`, in order.
std::vector<std::string> LinesStartingWith(const std::vector<std::string>& trace, const std::string& prefix);

}  // namespace torvane
