#pragma once
#pragma GCC visibility push(default)
#include <cstdint>
#include <string>
#include <vector>

#include "torvane/host/controls/enum_names.h"
#include "torvane/host/controls/ident_maps.h"
#include "torvane/host/controls/property_errors.h"
#include "torvane/host/controls/stored_value.h"

namespace torvane {

// Value conversions used by the typed registration below; they raise EInvalidValue.

// An integer value as int.
int ValueToInteger(const TStoredValue& v);
// An integer or float value as double.
double ValueToDouble(const TStoredValue& v);
// True or False.
bool ValueToBoolean(const TStoredValue& v);
// A string value.
std::string ValueToString(const TStoredValue& v);
// An integer, or a name of the map; `minValue`..`maxValue` bound the integer.
std::int64_t ValueToIdentInt(const TStoredValue& v, TIdentMap map, std::int64_t minValue, std::int64_t maxValue);
// The ordinal of an enumeration value's name.
int ValueToEnum(const TStoredValue& v, const TEnumInfo& info);
// The bits of a set of an enumeration's names.
std::uint32_t ValueToSetBits(const TStoredValue& v, const TEnumInfo& info);
// The strings of a list of strings.
std::vector<std::string> ValueToStrings(const TStoredValue& v);
// A number as its name in the map, or as an integer when it has none.
TStoredValue IdentIntToValue(std::int64_t value, TIdentMap map);
// A double as a float value.
TStoredValue DoubleToValue(double value);
// Set bits as a set of an enumeration's names.
TStoredValue SetBitsToValue(std::uint32_t bits, const TEnumInfo& info);
// Strings as a list of strings.
TStoredValue StringsToValue(const std::vector<std::string>& strings);

}  // namespace torvane

#pragma GCC visibility pop
