#include "demo/value_lines.h"

#include "torvane/host/controls/property_access.h"
#include "torvane/host/graphics/sysutils.h"

namespace torvane {

namespace {

// A bad line is quoted in a message at most this long.
std::string Quoted(std::string_view text)
{
    constexpr std::size_t longest = 40;
    return "'" + std::string(text.substr(0, longest)) + (text.size() > longest ? "...'" : "'");
}

}  // namespace

void ApplyValueLine(TMeter& meter, std::string_view line, const std::function<void(double)>& writeValue)
{
    const std::string_view text = TrimmedLine(line);
    if (text.empty() || text.front() == '#')
        return;
    if (text.find('=') != std::string_view::npos) {
        ApplyPropertyAssignment(meter, std::string(text));
        return;
    }
    const std::optional<double> value = ParseDecimalNumber(text);
    if (!value)
        throw EValueLine(Quoted(text) + " is not a number or Name=Value");
    if (writeValue)
        writeValue(*value);
    else
        meter.SetValue(*value);
}

TValueLines::TValueLines(TMeter& meter, std::function<void(const std::string& message)> report,
                         std::function<void(double value)> writeValue)
    : FMeter(meter), FReport(std::move(report)), FWriteValue(std::move(writeValue))
{
}

void TValueLines::Feed(std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, end);
        if (!FOverlong && FLine.size() + piece.size() > MaxValueLineLength) {
            FOverlong = true;
            FLine.clear();
        }
        if (!FOverlong)
            FLine.append(piece);
        if (end == std::string_view::npos)
            return;
        Complete();
        bytes.remove_prefix(end + 1);
    }
}

void TValueLines::Finish()
{
    if (!FLine.empty() || FOverlong)
        Complete();
}

void TValueLines::Complete()
{
    ++FLineNumber;
    if (FOverlong) {
        FOverlong = false;
        Report("the line is longer than " + std::to_string(MaxValueLineLength) + " bytes");
        return;
    }
    const std::string line = std::move(FLine);
    FLine.clear();
    try {
        ApplyValueLine(FMeter, line, FWriteValue);
    } catch (const Exception& error) {
        Report(error.Message());
    }
}

void TValueLines::Report(const std::string& what)
{
    FReport("values line " + std::to_string(FLineNumber) + ": " + what);
}

}  // namespace torvane
