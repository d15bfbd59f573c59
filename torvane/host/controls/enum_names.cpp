/*
 * Keeps one program-wide table from an enumeration's type to its value names and turns names into
 * ordinals. PublishEnumInfo fills the table; EnumOrdinal reads it through EnumInfoOf, which has
 * the host classes published before it searches.
 */
#include "torvane/host/controls/enum_names.h"

#include <memory>
#include <unordered_map>

#include "torvane/host/controls/classes.h"
#include "torvane/host/controls/host_classes_published.h"
#include "torvane/host/controls/property_errors.h"
#include "torvane/host/controls/stored_value.h"

namespace torvane {

namespace {

// The published enumerations, by type.
std::unordered_map<std::type_index, std::unique_ptr<TEnumInfo>>& Enums()
{
    // Built at the first call, so a publication made during static initialisation finds it ready.
    static std::unordered_map<std::type_index, std::unique_ptr<TEnumInfo>> enums;
    return enums;
}

}  // namespace

void PublishEnumInfo(std::type_index type, TEnumInfo info)
{
    auto& enums = Enums();
    if (enums.count(type))
        throw EPropertyError("Enumeration " + info.TypeName + " is already published");
    enums[type] = std::make_unique<TEnumInfo>(std::move(info));
}

const TEnumInfo& EnumInfoOf(std::type_index type)
{
    EnsureHostClassesPublished();
    const auto& enums = Enums();
    const auto it = enums.find(type);
    if (it == enums.end())
        throw EPropertyError(std::string("Enumeration ") + type.name() + " is not published");
    return *it->second;
}

int EnumOrdinal(std::type_index type, const std::string& name)
{
    const TEnumInfo& info = EnumInfoOf(type);
    // The index is the ordinal: in {a, b, c}, b gives 1. If two names match, the first wins.
    for (std::size_t i = 0; i < info.Names.size(); ++i)
        if (SameText(info.Names[i], name))
            return static_cast<int>(i);
    throw EConvertError("'" + ShortForMessage(name) + "' is not a valid " + info.TypeName + " value");
}

}  // namespace torvane
