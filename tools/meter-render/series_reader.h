#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "tools/meter-render/series_line.h"

namespace torvane {

// The longest line of a series; a longer one is an error, so that memory stays bounded
// whatever the input.
inline constexpr std::size_t MaxSeriesLineLength = 64 * 1024;

// A series that cannot be read; the message names the line ("series line 12: ...").
class ESeriesInput : public Exception {
public:
    using Exception::Exception;
};

// Reads a series line by line from a stream, keeping only the current line: samples
// (`TIME VALUE [VALUE_SEC]`, see ParseSeriesLine), whose times may not go backwards, or,
// for --series-set, property assignments. Blank lines and '#' comments are skipped in
// both; a header is allowed only as the first line of a sample series. A UTF-8 byte
// order mark before the first line is skipped.
class TSeriesReader {
public:
    // `stream` stays open and owned by the caller; `name` says where it comes from in
    // messages ("the series 'log.csv'", "the series on standard input").
    explicit TSeriesReader(std::FILE* stream, std::string name = "the series");

    // The next sample; false at the end of the input.
    bool NextSample(TSeriesSample& sample);
    // The next line that is not blank or a comment, trimmed; false at the end.
    bool NextAssignment(std::string& assignment);

    // The number of the line read last (1-based), for messages.
    std::int64_t LineNumber() const { return FLineNumber; }
    // The bytes read so far, for progress.
    std::int64_t BytesRead() const { return FBytesRead; }
    // An error about the line read last: "series line N: what".
    [[noreturn]] void Fail(const std::string& what) const;

private:
    bool ReadLine();

    std::FILE* FStream;
    std::string FName;
    std::string FLine;
    std::int64_t FLineNumber = 0;
    std::int64_t FBytesRead = 0;
    bool FSeenData = false;
    std::optional<double> FLastTime;
};

}  // namespace torvane
