/*
 * Checks readout formats and writes numbers with them. The check scans the braces, then bounds the
 * digit runs, and last lets fmt format a trial 0.0, so that an oversized width is refused before
 * anything is formatted with it. Both writers share FormatAt and differ in the offset where it
 * starts; neither checks the format again.
 */
#include "torvane/meter/model/readout_format.h"

#include <fmt/format.h>

#include <cctype>
#include <cstddef>

namespace torvane {

namespace {

// Width and precision above this would let a format make a dial readout of any length.
constexpr int kMaxFieldNumber = 99;

struct TFieldScan {
    int Fields = 0;
    std::string_view LastField;  // between the braces
    std::string Fault;
};

// Counts the replacement fields, with '{{' and '}}' as literal braces and nested fields
// (a width taken from an argument) inside the field that holds them.
TFieldScan ScanFields(std::string_view format)
{
    TFieldScan scan;
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        const bool doubled = i + 1 < format.size() && format[i + 1] == c;
        if ((c == '{' || c == '}') && doubled) {
            i += 2;
            continue;
        }
        if (c == '}') {
            scan.Fault = "a '}' that closes no field; '}}' writes the brace itself";
            return scan;
        }
        if (c != '{') {
            ++i;
            continue;
        }
        int depth = 1;
        std::size_t j = i + 1;
        for (; j < format.size() && depth > 0; ++j)
            depth += format[j] == '{' ? 1 : format[j] == '}' ? -1 : 0;
        if (depth > 0) {
            scan.Fault = "a '{' without its '}'; '{{' writes the brace itself";
            return scan;
        }
        ++scan.Fields;
        // Here j stands one past the closing brace: '{:.1f} km/h' gives i = 0 and j = 6, hence the
        // four characters ':.1f'.
        scan.LastField = format.substr(i + 1, j - i - 2);
        i = j;
    }
    return scan;
}

bool HasNumberAbove(std::string_view field, int limit)
{
    int number = 0;
    for (const char c : field) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            number = number * 10 + (c - '0');
            // Returning at the first excess keeps number at 999 or less for a limit of 99, so a
            // long digit run cannot overflow.
            if (number > limit)
                return true;
        } else {
            number = 0;
        }
    }
    return false;
}

// Formats into the string's own storage, grown only when the text does not fit.
void FormatAt(std::string& text, std::size_t at, std::string_view format, int decimals, double value)
{
    // Pointer and room are read afresh on each call, because the resize between two writes may
    // move the storage.
    const auto write = [&] {
        char* out = text.data() + at;
        const std::size_t room = text.size() - at;
        return format.empty() ? fmt::format_to_n(out, room, "{:.{}f}", value, decimals).size
                              : fmt::format_to_n(out, room, fmt::runtime(format), value).size;
    };
    text.resize(text.capacity());
    std::size_t size = write();
    // The size reported is the full length even when the text was cut: with `at` 0 and room 15, a
    // 20-character text resizes to 20 and is written again.
    if (size > text.size() - at) {
        text.resize(at + size);
        size = write();
    }
    text.resize(at + size);
}

}  // namespace

std::string ReadoutFormatFault(std::string_view format)
{
    if (format.empty())
        return "";
    const TFieldScan scan = ScanFields(format);
    if (!scan.Fault.empty())
        return scan.Fault;
    if (scan.Fields == 0)
        return "no replacement field, so no number";
    if (scan.Fields > 1)
        return std::to_string(scan.Fields) + " replacement fields; a readout format takes exactly one number";
    if (HasNumberAbove(scan.LastField, kMaxFieldNumber))
        return "a width or precision above " + std::to_string(kMaxFieldNumber);
    // One double is the only argument, so a type such as 'd' or a width taken from a second
    // argument throws here.
    try {
        (void)fmt::formatted_size(fmt::runtime(format), 0.0);
    } catch (const fmt::format_error& e) {
        return std::string("the field does not format a number: ") + e.what();
    }
    return "";
}

void FormatReadoutNumber(std::string& text, std::string_view format, int decimals, double value)
{
    FormatAt(text, 0, format, decimals, value);
}

void AppendReadoutNumber(std::string& text, std::string_view format, int decimals, double value)
{
    text += " / ";
    FormatAt(text, text.size(), format, decimals, value);
}

}  // namespace torvane
