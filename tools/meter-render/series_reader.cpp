/*
 * Turns a stream into samples or assignments, one per call. NextSample and NextAssignment both
 * pull lines through ReadLine, which keeps the line number and byte count, and errors about a line
 * leave through Fail with that number. The header and time order rules rest on state kept between
 * calls to NextSample.
 */
#include "tools/meter-render/series_reader.h"

#include <cerrno>
#include <system_error>

#include "torvane/host/graphics/sysutils.h"

namespace torvane {

namespace {

std::string TimeText(double t)
{
    // Seventeen significant digits tell any two different doubles apart, so the two times in an
    // error never look equal.
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", t);
    return text;
}

}  // namespace

TSeriesReader::TSeriesReader(std::FILE* stream, std::string name) : FStream(stream), FName(std::move(name)) {}

void TSeriesReader::Fail(const std::string& what) const
{
    throw ESeriesInput("series line " + std::to_string(FLineNumber) + ": " + what);
}

bool TSeriesReader::ReadLine()
{
    FLine.clear();
    int c = 0;
    while ((c = getc_unlocked(FStream)) != EOF && c != '\n') {
        // Tested before the byte is added: a line of exactly the limit passes. The number goes up
        // first because Fail reports it.
        if (FLine.size() == MaxSeriesLineLength) {
            ++FLineNumber;
            Fail("the line is longer than " + std::to_string(MaxSeriesLineLength) + " bytes");
        }
        FLine.push_back(static_cast<char>(c));
    }
    // EOF stands for a failure as well as the end, so the error flag is asked first.
    if (std::ferror(FStream))
        throw ESeriesInput("cannot read " + FName + ": " + std::generic_category().message(errno));
    // A last line without a newline is still returned.
    if (c == EOF && FLine.empty())
        return false;
    ++FLineNumber;
    FBytesRead += static_cast<std::int64_t>(FLine.size()) + (c == '\n' ? 1 : 0);
    if (FLineNumber == 1 && FLine.rfind("\xEF\xBB\xBF", 0) == 0)
        FLine.erase(0, 3);
    return true;
}

bool TSeriesReader::NextSample(TSeriesSample& sample)
{
    while (ReadLine()) {
        TSeriesLineKind kind{};
        try {
            kind = ParseSeriesLine(FLine, !FSeenData, sample);
        } catch (const ESeriesLine& error) {
            Fail(error.Message());
        }
        if (kind == TSeriesLineKind::Blank)
            continue;
        // Set before the header is skipped, so a second header is an error.
        FSeenData = true;
        if (kind == TSeriesLineKind::Header)
            continue;
        if (FLastTime && sample.Time < *FLastTime)
            Fail("the time " + TimeText(sample.Time) + " is earlier than the time " + TimeText(*FLastTime) +
                 " before it");
        FLastTime = sample.Time;
        return true;
    }
    return false;
}

bool TSeriesReader::NextAssignment(std::string& assignment)
{
    while (ReadLine()) {
        const std::string_view text = TrimmedLine(FLine);
        if (text.empty() || text.front() == '#')
            continue;
        assignment.assign(text);
        return true;
    }
    return false;
}

}  // namespace torvane
