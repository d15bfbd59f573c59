/*
 * Splits a numbered file-name pattern once, in the constructor, into the text before and after the
 * number plus its width and padding; the other methods work from these parts alone. Name builds a
 * file name from an index, and CanName goes the other way, then calls Name to confirm what it
 * read.
 */
#include "tools/meter-render/frame_pattern.h"

#include <algorithm>

namespace torvane {

namespace {

constexpr int MaxPatternWidth = 18;

[[noreturn]] void Refuse(const std::string& pattern, const std::string& why)
{
    throw Exception("--frames '" + pattern + "' " + why + " (one %d is needed, e.g. frame-%05d.png)");
}

}  // namespace

TFramePattern::TFramePattern(std::string pattern)
{
    bool seen = false;
    std::string* text = &FBefore;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            *text += pattern[i];
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            *text += '%';
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        const bool zero = j < pattern.size() && pattern[j] == '0';
        if (zero)
            ++j;
        int width = 0;
        // Capped at 19, one past the most allowed, so a long run of digits cannot overflow the int
        // and is still refused below.
        for (; j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9'; ++j)
            width = std::min(width * 10 + (pattern[j] - '0'), MaxPatternWidth + 1);
        if (j >= pattern.size() || pattern[j] != 'd')
            Refuse(pattern, "has a '%' that is not %d, %0Nd or %%");
        if (width > MaxPatternWidth)
            Refuse(pattern, "asks for more than " + std::to_string(MaxPatternWidth) + " digits");
        if (seen)
            Refuse(pattern, "has more than one %d");
        seen = true;
        FZeroPad = zero;
        FWidth = width;
        text = &FAfter;
        // Leaves i on the 'd'; the loop steps past it, and what follows goes to FAfter.
        i = j;
    }
    if (!seen)
        Refuse(pattern, "has no %d");
    if (FAfter.find('/') != std::string::npos)
        Refuse(pattern, "has its %d in a directory name, not in the file name");
}

std::string TFramePattern::Name(std::int64_t index) const
{
    std::string digits = std::to_string(index);
    // The width is a minimum: with %05d index 12 becomes 00012, while 123456 keeps its six digits.
    if (digits.size() < static_cast<std::size_t>(FWidth))
        digits.insert(0, static_cast<std::size_t>(FWidth) - digits.size(), FZeroPad ? '0' : ' ');
    return FBefore + digits + FAfter;
}

bool TFramePattern::CanName(const std::string& name) const
{
    // At least one character must remain for the number, which also keeps prefix and suffix from
    // overlapping in a short name.
    if (name.size() <= FBefore.size() + FAfter.size() || name.compare(0, FBefore.size(), FBefore) != 0 ||
        name.compare(name.size() - FAfter.size(), FAfter.size(), FAfter) != 0)
        return false;
    std::string_view digits(name);
    digits = digits.substr(FBefore.size(), name.size() - FBefore.size() - FAfter.size());
    digits.remove_prefix(std::min(digits.find_first_not_of(' '), digits.size()));
    constexpr std::size_t MostDigits = 18;
    if (digits.empty() || digits.size() > MostDigits + static_cast<std::size_t>(FWidth) ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // Keeps the last digit, so 00000 is read as 0. With at most 18 digits left the number fits
    // stoll.
    const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size() - 1);
    if (digits.size() - first > MostDigits)
        return false;
    // Rebuilding the name settles the padding: for frame-%05d.png, frame-00012.png comes back
    // equal, but frame-12.png yields 12 and then frame-00012.png, so it is refused.
    return Name(std::stoll(std::string(digits.substr(first)))) == name;
}

std::string TFramePattern::Directory() const
{
    const std::size_t slash = FBefore.rfind('/');
    return slash == std::string::npos ? std::string() : FBefore.substr(0, slash + 1);
}

}  // namespace torvane
