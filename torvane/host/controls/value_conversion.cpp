/*
 * Converts stored property values to C++ numbers, strings, enumerations and sets, and back.
 * Readers check the value's type tag before they touch the matching field and throw EInvalidValue
 * on a mismatch, while writers build a new stored value from what they are given.
 */
#include "torvane/host/controls/value_conversion.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "torvane/host/controls/classes.h"

namespace torvane {

namespace {

// Digits too many for 64 bits are read as a float; for an integer they are out of range.
[[noreturn]] void RefuseNonInteger(const TStoredValue& v)
{
    constexpr long double largest = 9223372036854775807.0L;
    // A float such as 1e30 gets the range message, while 1.5 or a string falls through to the
    // other throw.
    if (v.Type == vaFloat && (v.Float > largest || v.Float < -largest))
        throw EInvalidValue("out of range");
    throw EInvalidValue("");
}

}  // namespace

int ValueToInteger(const TStoredValue& v)
{
    if (v.Type != vaInteger)
        RefuseNonInteger(v);
    // Checked on the 64-bit value, because the cast below would silently change a number that does
    // not fit an int.
    if (v.Integer < INT32_MIN || v.Integer > INT32_MAX)
        throw EInvalidValue("out of range");
    return static_cast<int>(v.Integer);
}

double ValueToDouble(const TStoredValue& v)
{
    if (v.Type == vaInteger)
        return static_cast<double>(v.Integer);
    if (v.Type != vaFloat)
        throw EInvalidValue("");
    // Rejects infinity and NaN, so callers receive finite numbers only.
    if (!std::isfinite(v.Double))
        throw EInvalidValue("out of range");
    return v.Double;
}

bool ValueToBoolean(const TStoredValue& v)
{
    if (v.Type == vaIdent && SameText(v.Text, "True"))
        return true;
    if (v.Type == vaIdent && SameText(v.Text, "False"))
        return false;
    throw EInvalidValue("");
}

std::string ValueToString(const TStoredValue& v)
{
    if (v.Type != vaString)
        throw EInvalidValue("");
    return v.Text;
}

std::int64_t ValueToIdentInt(const TStoredValue& v, TIdentMap map, std::int64_t minValue, std::int64_t maxValue)
{
    std::int64_t value = 0;
    if (v.Type == vaIdent) {
        if (!IdentToInt(map, v.Text, value))
            throw EInvalidValue("");
        return value;
    }
    // RefuseNonInteger does not return, so the range check below reads Integer only for an integer
    // value. Names have already returned above and skip that check.
    if (v.Type != vaInteger)
        RefuseNonInteger(v);
    if (v.Integer < minValue || v.Integer > maxValue)
        throw EInvalidValue("out of range");
    return v.Integer;
}

int ValueToEnum(const TStoredValue& v, const TEnumInfo& info)
{
    if (v.Type == vaIdent)
        for (std::size_t i = 0; i < info.Names.size(); ++i)
            if (SameText(info.Names[i], v.Text))
                return static_cast<int>(i);
    throw EInvalidValue("");
}

std::uint32_t ValueToSetBits(const TStoredValue& v, const TEnumInfo& info)
{
    if (v.Type != vaSet)
        throw EInvalidValue("");
    std::uint32_t bits = 0;
    for (const std::string& element : v.Elements) {
        bool found = false;
        for (std::size_t i = 0; i < info.Names.size() && !found; ++i)
            if (SameText(info.Names[i], element)) {
                // Bit i stands for Names[i]: the first and third names give 1 | 4 = 5. A repeated
                // element sets the same bit again and changes nothing.
                bits |= std::uint32_t{1} << i;
                found = true;
            }
        if (!found)
            throw EInvalidValue("'" + ShortForMessage(element) + "' is not a " + info.TypeName + " value");
    }
    return bits;
}

std::vector<std::string> ValueToStrings(const TStoredValue& v)
{
    if (v.Type != vaList)
        throw EInvalidValue("");
    std::vector<std::string> strings;
    for (const TStoredValue& item : v.Items) {
        // One item of another type rejects the whole list; the strings gathered so far are dropped
        // with the exception.
        if (item.Type != vaString)
            throw EInvalidValue("a string list holds strings only");
        strings.push_back(item.Text);
    }
    return strings;
}

TStoredValue IdentIntToValue(std::int64_t value, TIdentMap map)
{
    // A null name means the map has none for this number. The integer stored instead can be read
    // back by ValueToIdentInt if it lies within the bounds given there.
    if (const char* name = IntToIdent(map, value))
        return TStoredValue::OfIdent(name);
    return TStoredValue::OfInteger(value);
}

TStoredValue DoubleToValue(double value) { return TStoredValue::OfFloat(value); }

TStoredValue SetBitsToValue(std::uint32_t bits, const TEnumInfo& info)
{
    std::vector<std::string> elements;
    // Walking Names puts the elements in the order of the enumeration: bits of 5 write names 0 and
    // 2. Bits past the last name are not written.
    for (std::size_t i = 0; i < info.Names.size(); ++i)
        if ((bits >> i) & 1u)
            elements.push_back(info.Names[i]);
    return TStoredValue::OfSet(std::move(elements));
}

TStoredValue StringsToValue(const std::vector<std::string>& strings)
{
    std::vector<TStoredValue> items;
    for (const std::string& s : strings)
        items.push_back(TStoredValue::OfString(s));
    return TStoredValue::OfList(std::move(items));
}

}  // namespace torvane
