#pragma once
#pragma GCC visibility push(default)
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace torvane {

// The host's error types: every host failure is one of these exceptions, carrying a
// message meant for a person.
class Exception : public std::runtime_error {
public:
    // An error with a message meant for a person.
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    // The message.
    std::string Message() const { return what(); }
};

// A string that is not a number of the wanted kind.
class EConvertError : public Exception {
public:
    using Exception::Exception;  // an error with that message
};

// An image file that is missing, unreadable, malformed or unsupported.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;  // an error with that message
};

// A request larger than the host serves: a bitmap beyond the size limit of bitmap.h.
class EOutOfResources : public Exception {
public:
    using Exception::Exception;
};

// Decimal or $hex integer with optional sign and surrounding blanks, else EConvertError
// with the text "'<s>' is not a valid integer value".
int StrToInt(const std::string& s);

// A line of text without the spaces and tabs around it and the carriage return that ends
// a line written on Windows.
std::string_view TrimmedLine(std::string_view text);

// The whole text as a decimal number, the way loggers write them: an optional sign ('+'
// or '-'), digits with an optional fraction and exponent, or "nan", "inf", "infinity"
// (any case); nothing for anything else (blanks included).
std::optional<double> ParseDecimalNumber(std::string_view text);

// True when a regular file of that name exists (directories do not count).
bool FileExists(const std::string& fileName);

}  // namespace torvane

#pragma GCC visibility pop
