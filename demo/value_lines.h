#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "torvane/meter/meter.h"

namespace torvane {

// The longest line of values; the rest of a longer one is skipped with a report, so that
// memory stays bounded whatever arrives.
inline constexpr std::size_t MaxValueLineLength = 64 * 1024;

// A line of values that cannot be applied; the message says why.
class EValueLine : public Exception {
public:
    using Exception::Exception;
};

// Applies one line to the meter: a number (ParseDecimalNumber's syntax) is written to
// Value, where NaN and infinities follow the meter's rules; "Name=Value" writes a
// published property as meter-render's --set does (ApplyPropertyAssignment), a size or
// position beyond the limits of RequireBoundsWithinLimits refused. Blanks
// around it, a carriage return at its end, blank lines and lines starting with '#' are
// nothing to apply. A number goes to `writeValue` when one is given (a glide towards it),
// to the meter's Value otherwise. Throws EValueLine or the registry's EPropertyError.
void ApplyValueLine(TMeter& meter, std::string_view line, const std::function<void(double)>& writeValue = {});

// Turns the bytes of a value source, in pieces as they arrive, into lines applied in
// order to the meter. A line waits for its newline; one that cannot be applied is
// reported ("values line 7: ...", one line, control bytes escaped, shortened) and
// skipped, and the lines after it are applied. Of a run of numbers in one piece only the
// newest is written (when the piece ends or a line of another kind comes), so that a
// burst costs one write; a NaN does not replace a number before it, as the meter ignores
// it. A UTF-8 byte order mark before the first line is skipped.
class TValueLines {
public:
    // `report` receives each message about a bad line; `writeValue`, when given, takes the
    // numbers in place of the meter's Value (a glide towards each).
    TValueLines(TMeter& meter, std::function<void(const std::string& message)> report,
                std::function<void(double value)> writeValue = {});

    // Applies every line these bytes complete; the rest waits for more.
    void Feed(std::string_view bytes);
    // The input ended: a last line without a newline is applied too.
    void Finish();

private:
    void FeedLines(std::string_view bytes);
    void Complete();
    static bool IsNumberLine(std::string_view line);
    void HoldNumber(double value);
    void WriteHeldNumber();
    void Report(const std::string& what);

    TMeter& FMeter;
    std::function<void(const std::string&)> FReport;
    std::function<void(double)> FWriteValue;
    std::string FLine;
    std::int64_t FLineNumber = 0;
    bool FOverlong = false;
    std::optional<double> FHeld;  // the newest number of the piece, not written yet
};

}  // namespace torvane
