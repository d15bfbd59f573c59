#include "demo/value_lines.h"

#include <cmath>

#include "demo/printable_text.h"
#include "demo/value_bounds.h"
#include "torvane/host/controls/property_access.h"
#include "torvane/host/graphics/sysutils.h"

namespace torvane {

namespace {

// A report is one line of at most about this many bytes, whatever the input held.
constexpr std::size_t LongestReport = 300;

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

void ApplyValueLine(TMeter& meter, std::string_view line, const std::function<void(double)>& writeValue)
{
    const std::string_view text = TrimmedLine(line);
    if (text.empty() || text.front() == '#')
        return;
    if (text.find('=') != std::string_view::npos) {
        RequireBoundsWithinLimits(meter, text);
        ApplyPropertyAssignment(meter, std::string(text));
        return;
    }
    const std::optional<double> value = ParseDecimalNumber(text);
    if (!value)
        throw EValueLine(QuotedForMessage(text) + " is not a number or Name=Value");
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
    FeedLines(bytes);
    WriteHeldNumber();
}

void TValueLines::FeedLines(std::string_view bytes)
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
    WriteHeldNumber();
}

void TValueLines::WriteHeldNumber()
{
    if (!FHeld)
        return;
    const double value = *FHeld;
    FHeld.reset();
    if (FWriteValue)
        FWriteValue(value);
    else
        FMeter.SetValue(value);
}

// The meter ignores a NaN: it does not replace a number held before it.
void TValueLines::HoldNumber(double value)
{
    if (!std::isnan(value) || !FHeld)
        FHeld = value;
}

void TValueLines::Complete()
{
    ++FLineNumber;
    if (FOverlong) {
        FOverlong = false;
        Report("the line is longer than " + std::to_string(MaxValueLineLength) + " bytes");
        return;
    }
    // Swapped out rather than moved: GCC 12 at -O3 sees the moved-from buffer as
    // possibly uninitialised.
    std::string line;
    line.swap(FLine);
    // An editor's mark of UTF-8 at the start of a file is no part of the first line.
    if (FLineNumber == 1 && line.rfind(ByteOrderMark, 0) == 0)
        line.erase(0, ByteOrderMark.size());
    try {
        // A line of another kind sees the number before it written.
        if (!IsNumberLine(line))
            WriteHeldNumber();
        ApplyValueLine(FMeter, line, [this](double value) { HoldNumber(value); });
    } catch (const Exception& error) {
        Report(error.Message());
    } catch (const std::bad_alloc&) {
        Report("not enough memory to apply the line");
    }
}

bool TValueLines::IsNumberLine(std::string_view line)
{
    const std::string_view text = TrimmedLine(line);
    return text.empty() || text.front() == '#' || ParseDecimalNumber(text).has_value();
}

void TValueLines::Report(const std::string& what)
{
    FReport(PrintableText("values line " + std::to_string(FLineNumber) + ": " + what, LongestReport));
}

}  // namespace torvane
