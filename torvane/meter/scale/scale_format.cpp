/*
 * Writes a scale value as label text by rounding its exact decimal digits as strings, so no C
 * library formatting touches them. FormatScaleNumber settles the sign and the non-finite cases,
 * rounds to eighteen digits, and lets the size of that rounded value choose between ExponentForm
 * and FixedForm, each of which rounds a second time.
 */
#include "torvane/meter/scale/scale_format.h"

#include <algorithm>
#include <cmath>

#include "torvane/meter/scale/decimal_digits.h"

namespace torvane {

namespace {

constexpr int kSignificantDigits = 18;
constexpr int kFixedDecimalsBelowTen = 17;
constexpr int kExponentFormFrom = 36;

// Half-even rounding to 18 digits: 17 decimals below 10, else 18 significant digits.
TDecimal RoundToEighteenDigits(const TDecimal& exact)
{
    const int lead = LeadingDigitExponent(exact);
    const int position = lead < 1 ? -kFixedDecimalsBelowTen : lead - (kSignificantDigits - 1);
    return RoundHalfEvenAt(exact, position);
}

std::string ExponentForm(bool negative, const TDecimal& rounded)
{
    const TDecimal twoDigits = RoundHalfUpAt(rounded, LeadingDigitExponent(rounded) - 1);
    // Read again after rounding, since a carry can raise it: 9.96 x 10^36 becomes 1 x 10^37, and
    // resize restores the stripped zero for " 1.0E+0037".
    const int exponent = LeadingDigitExponent(twoDigits);
    std::string digits = twoDigits.Digits;
    digits.resize(2, '0');
    std::string exponentText = std::to_string(exponent);
    exponentText.insert(0, 4 - std::min<std::size_t>(4, exponentText.size()), '0');
    std::string text(1, negative ? '-' : ' ');
    text += digits[0];
    text += '.';
    text += digits[1];
    return text + "E+" + exponentText;
}

std::string FixedForm(bool negative, const TDecimal& rounded, int decimals)
{
    const TDecimal cut = RoundHalfUpAt(rounded, -decimals);
    std::string digits = DigitsAtScale(cut, -decimals);
    const auto minLength = static_cast<std::size_t>(decimals) + 1;
    // Guarantees a digit before the point: 0.05 at one decimal is rounded to "1", padded to "01"
    // and written "0.1".
    if (digits.size() < minLength)
        digits.insert(0, minLength - digits.size(), '0');
    if (decimals > 0)
        digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
    return negative ? "-" + digits : digits;
}

}  // namespace

std::string FormatScaleNumber(long double value, int decimals)
{
    const bool negative = std::signbit(value);
    // NaN and infinities must leave before ExactDecimal, which takes finite values only.
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return negative ? "-INF" : "INF";
    const TDecimal rounded = RoundToEighteenDigits(ExactDecimal(std::fabs(value)));
    if (!IsZero(rounded) && LeadingDigitExponent(rounded) >= kExponentFormFrom)
        return ExponentForm(negative, rounded);
    return FixedForm(negative, rounded, std::max(decimals, 0));
}

}  // namespace torvane
