// Names of the rows of a parameterised test table. GoogleTest accepts only letters, digits
// and underscores in a row's name, and a row without one is listed by its raw bytes, which
// change from build to build; these helpers turn a row's values into a stable, readable name.
#pragma once

#include <cctype>
#include <charconv>
#include <string>
#include <string_view>

namespace torvane {

namespace case_name {

// "-0.5" gives "Minus0_5", "$FF" gives "HexFF", "a b" gives "a_b"; a text of no letters or digits
// gives "Empty".
inline std::string Of(std::string_view text)
{
    std::string name;
    auto separate = [&] {
        if (!name.empty() && name.back() != '_')
            name += '_';
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isalnum(c))
            name += static_cast<char>(c);
        else if (c == '-')
            name += "Minus";
        else if (c == '$')
            name += "Hex";
        else
            separate();
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name.empty() ? "Empty" : name;
}

// The shortest text that reads back as the same number, as a name: 27.5 gives "27_5".
template <typename Number>
std::string OfNumber(Number value)
{
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return Of(std::string_view(text, static_cast<std::size_t>(end - text)));
}

}  // namespace case_name

}  // namespace torvane
