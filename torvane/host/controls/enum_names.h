#pragma once
#pragma GCC visibility push(default)
#include <cstddef>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace torvane {

// The names of the values of published enumerations, by ordinal.

// The names of an enumeration's values, in ordinal order.
struct TEnumInfo {
    std::string TypeName;            // the enumeration's name
    std::vector<std::string> Names;  // the value names, by ordinal
};

// Publishes the value names of an enumeration type.
void PublishEnumInfo(std::type_index type, TEnumInfo info);
// The value names of a published enumeration.
const TEnumInfo& EnumInfoOf(std::type_index type);  // EPropertyError if not published
// Publishes enumeration E under `typeName` with its value names in ordinal order.
template <class E>
void PublishEnum(std::string typeName, std::vector<std::string> names)
{
    static_assert(std::is_enum_v<E>);
    PublishEnumInfo(typeid(E), {std::move(typeName), std::move(names)});
}
// The name of an enumeration value (its number when it has none).
template <class E>
std::string EnumName(E value)
{
    const auto& names = EnumInfoOf(typeid(E)).Names;
    const auto i = static_cast<std::size_t>(value);
    return i < names.size() ? names[i] : std::to_string(i);
}
// The value of that name; EConvertError "'<name>' is not a valid <type> value" otherwise.
int EnumOrdinal(std::type_index type, const std::string& name);
// The enumeration value of that name.
template <class E>
E EnumValue(const std::string& name)
{
    return static_cast<E>(EnumOrdinal(typeid(E), name));
}

}  // namespace torvane

#pragma GCC visibility pop
