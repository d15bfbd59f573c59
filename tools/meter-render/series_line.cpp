#include "tools/meter-render/series_line.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "demo/printable_text.h"

namespace torvane {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The fields of a line: runs of blanks separate them, and so does one comma with blanks
// around it; two commas in a row leave an empty field between them.
std::vector<std::string_view> SplitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < line.size() && IsBlank(line[i]))
        ++i;
    while (i < line.size()) {
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i]) && line[i] != ',')
            ++i;
        fields.push_back(line.substr(start, i - start));
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        if (i < line.size() && line[i] == ',') {
            ++i;
            while (i < line.size() && IsBlank(line[i]))
                ++i;
            if (i == line.size())
                fields.push_back({});  // "1, 2," ends in an empty field
        }
    }
    return fields;
}

double RequireNumber(std::string_view field, const char* what)
{
    const std::optional<double> value = ParseDecimalNumber(field);
    if (!value)
        throw ESeriesLine(std::string(what) + " " + QuotedForMessage(field) + " is not a number");
    return *value;
}

}  // namespace

TSeriesLineKind ParseSeriesLine(std::string_view line, bool headerAllowed, TSeriesSample& sample)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    const std::vector<std::string_view> fields = SplitFields(line);
    if (fields.empty() || (!fields.front().empty() && fields.front().front() == '#'))
        return TSeriesLineKind::Blank;
    // A header names its columns: a line with a number in it is data, mistyped or not.
    if (headerAllowed && std::none_of(fields.begin(), fields.end(),
                                      [](std::string_view f) { return ParseDecimalNumber(f).has_value(); }))
        return TSeriesLineKind::Header;
    if (fields.size() < 2 || fields.size() > 3)
        throw ESeriesLine("expected TIME VALUE [VALUE_SEC], found " + std::to_string(fields.size()) + " field" +
                          (fields.size() == 1 ? "" : "s"));
    const double time = RequireNumber(fields[0], "the time");
    if (!std::isfinite(time))
        throw ESeriesLine("the time " + QuotedForMessage(fields[0]) + " is not a finite number");
    sample.Time = time;
    sample.Value = RequireNumber(fields[1], "the value");
    sample.ValueSec.reset();
    if (fields.size() == 3)
        sample.ValueSec = RequireNumber(fields[2], "the second value");
    return TSeriesLineKind::Sample;
}

}  // namespace torvane
