#pragma once
#include <optional>
#include <string_view>

#include "torvane/host/graphics/sysutils.h"

namespace torvane {

// One sample of a logged series: a time in seconds and the values of the two needles.
struct TSeriesSample {
    double Time = 0;
    double Value = 0;
    std::optional<double> ValueSec;  // absent: the second needle is left as it is
};

// A line of a series that is not a sample, not a comment and not a header; the message
// says what is wrong with it (the line number is added by the reader).
class ESeriesLine : public Exception {
public:
    using Exception::Exception;
};

// What one line of a series holds.
enum class TSeriesLineKind { Blank, Header, Sample };

// Reads `TIME VALUE [VALUE_SEC]`, the fields separated by a comma, tabs or spaces (a
// comma may have blanks around it), as a logger writes them. Blank lines and lines whose
// first non-blank character is '#' are Blank; a line without a single number in it is a
// Header when `headerAllowed` (the first line that is not blank), else an error; a
// line with a number is a sample or an error (a mistyped first sample is not skipped).
// Numbers are decimal, with an optional sign and exponent; "nan" and "inf" are taken as
// values (the meter ignores a NaN write and clamps an infinity), never as times. A
// trailing carriage return is ignored.
TSeriesLineKind ParseSeriesLine(std::string_view line, bool headerAllowed, TSeriesSample& sample);

}  // namespace torvane
