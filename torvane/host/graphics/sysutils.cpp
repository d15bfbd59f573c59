/*
 * Turns short pieces of text into numbers and answers one question about the file system. Integers
 * go through a hand-written parser that reports failure as a bool, which StrToInt turns into an
 * exception, while decimal numbers go through std::from_chars and fail as an empty optional. Both
 * number parsers must consume the whole text, so a valid number followed by other characters is
 * refused.
 */
#include "torvane/host/graphics/sysutils.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace torvane {

namespace {

// Writes `result` only on success.
bool ParseInteger(const std::string& s, int& result)
{
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    const std::size_t firstDigit = i;
    std::int64_t value = 0;
    for (; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int digit;
        if (std::isdigit(c))
            digit = c - '0';
        else if (base == 16 && std::isxdigit(c))
            digit = std::tolower(c) - 'a' + 10;
        else
            break;
        value = value * base + digit;
        // Checked after each digit, so `value` is at most 2^32 before the next multiplication and
        // the 64-bit arithmetic cannot overflow, however long the text.
        if (value > (std::int64_t{1} << 32))
            return false;
    }
    // A sign or prefix without digits, such as "-", "$" or "0x", ends here.
    if (i == firstDigit)
        return false;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    if (i != s.size())
        return false;
    if (negative)
        value = -value;
    // Hex literals may spell a negative 32-bit number ($FFFFFFFF is -1).
    if (base == 16 && value > INT32_MAX && value <= UINT32_MAX)
        value -= std::int64_t{1} << 32;
    if (value < INT32_MIN || value > INT32_MAX)
        return false;
    result = static_cast<int>(value);
    return true;
}

}  // namespace

int StrToInt(const std::string& s)
{
    int result = 0;
    if (!ParseInteger(s, result))
        throw EConvertError("'" + s + "' is not a valid integer value");
    return result;
}

// The result points into the caller's characters and is valid only as long as they are.
std::string_view TrimmedLine(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

std::optional<double> ParseDecimalNumber(std::string_view text)
{
    // from_chars takes a leading '-' only.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '+' || text.front() == '-')
            return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for a double sets `error`; "1.5x" stops at the x, short of the end.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool FileExists(const std::string& fileName)
{
    std::error_code ec;
    // With `ec` passed, a failed file status query gives false instead of throwing.
    return !fileName.empty() && std::filesystem::is_regular_file(fileName, ec);
}

}  // namespace torvane
