#pragma once
#include <cstdint>
#include <functional>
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
// published property as meter-render's --set does (ApplyPropertyAssignment). Blanks
// around it, a carriage return at its end, blank lines and lines starting with '#' are
// nothing to apply. A number goes to `writeValue` when one is given (a glide towards it),
// to the meter's Value otherwise. Throws EValueLine or the registry's EPropertyError.
void ApplyValueLine(TMeter& meter, std::string_view line, const std::function<void(double)>& writeValue = {});

// Turns the bytes of a value source, in pieces as they arrive, into lines applied in
// order to the meter. A line waits for its newline; one that cannot be applied is
// reported ("values line 7: ...") and skipped, and the lines after it are applied.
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
    void Complete();
    void Report(const std::string& what);

    TMeter& FMeter;
    std::function<void(const std::string&)> FReport;
    std::function<void(double)> FWriteValue;
    std::string FLine;
    std::int64_t FLineNumber = 0;
    bool FOverlong = false;
};

}  // namespace torvane
