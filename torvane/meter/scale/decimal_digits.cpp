/*
 * Turns a long double into its exact decimal digits and rounds such digit strings, working on
 * integers and text once the value is split into a mantissa and a power of two. ExactDecimal
 * builds the number as base 10^9 limbs, multiplies in the powers of 2 or 5, and passes the printed
 * limbs to Normalized. RoundAt cuts the string by hand and goes through Normalized again, so
 * digits built here carry no trailing zeros and zero comes out as "0" with exponent 0. IsZero
 * depends on that one form.
 */
#include "torvane/meter/scale/decimal_digits.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace torvane {

namespace {

// A non-negative big integer in base 10^9, least significant limb first.
using TLimbs = std::vector<std::uint32_t>;
constexpr std::uint32_t kLimbBase = 1000000000;

void MultiplySmall(TLimbs& n, std::uint32_t factor)
{
    std::uint64_t carry = 0;
    for (auto& limb : n) {
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product % kLimbBase);
        carry = product / kLimbBase;
    }
    // The carry can exceed one limb: with factor 1220703125 it may reach 1220703124, which needs
    // two more limbs.
    while (carry != 0) {
        n.push_back(static_cast<std::uint32_t>(carry % kLimbBase));
        carry /= kLimbBase;
    }
}

// n * base^power, in chunks of base^chunk that keep every limb product within 64 bits.
void MultiplyPower(TLimbs& n, std::uint32_t base, int power, std::uint32_t chunkFactor, int chunk)
{
    for (; power >= chunk; power -= chunk)
        MultiplySmall(n, chunkFactor);
    std::uint32_t rest = 1;
    for (; power > 0; --power)
        rest *= base;
    MultiplySmall(n, rest);
}

std::string LimbsToString(const TLimbs& n)
{
    std::string s = std::to_string(n.back());
    // Lower limbs need their leading zeros back: {5, 1} is 1000000005, not 15.
    for (auto it = n.rbegin() + 1; it != n.rend(); ++it) {
        const std::string part = std::to_string(*it);
        s.append(9 - part.size(), '0');
        s += part;
    }
    return s;
}

TDecimal Normalized(std::string digits, int exponent)
{
    const auto firstNonZero = digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos)
        return {};
    digits.erase(0, firstNonZero);
    // Each trailing zero removed moves into the exponent: "1200" with exponent 0 becomes "12" with
    // exponent 2.
    const auto lastNonZero = digits.find_last_not_of('0');
    exponent += static_cast<int>(digits.size() - 1 - lastNonZero);
    digits.erase(lastNonZero + 1);
    return {std::move(digits), exponent};
}

// Adds one unit in the last place of a digit string, growing it on a carry out.
void Increment(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

enum class TTieRule { HalfEven, HalfUp };

TDecimal RoundAt(const TDecimal& d, int position, TTieRule rule)
{
    if (position <= d.Exponent)
        return d;
    const std::size_t dropCount = static_cast<std::size_t>(position - d.Exponent);
    std::string digits = d.Digits;
    // One leading zero more than is dropped, so the kept part always has a digit.
    if (digits.size() <= dropCount)
        digits.insert(0, dropCount + 1 - digits.size(), '0');
    std::string kept = digits.substr(0, digits.size() - dropCount);
    const std::string dropped = digits.substr(digits.size() - dropCount);
    // The first dropped digit decides alone unless it is a 5 under HalfEven. Rounding 25 x 10^-2
    // at -1 keeps "2" and drops "5": HalfUp gives 0.3, HalfEven stays at the even 0.2.
    bool up = dropped[0] > '5' || (dropped[0] == '5' && rule == TTieRule::HalfUp);
    if (dropped[0] == '5' && rule == TTieRule::HalfEven) {
        const bool beyondHalf = dropped.find_first_not_of('0', 1) != std::string::npos;
        const bool keptIsOdd = (kept.back() - '0') % 2 == 1;
        up = beyondHalf || keptIsOdd;
    }
    if (up)
        Increment(kept);
    return Normalized(std::move(kept), position);
}

}  // namespace

TDecimal ExactDecimal(long double magnitude)
{
    if (magnitude == 0)
        return {};
    int binaryExponent = 0;
    const long double fraction = std::frexp(magnitude, &binaryExponent);
    // The 64-bit significand as an integer: magnitude = mantissa * 2^power.
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    int power = binaryExponent - 64;
    // Ends because a nonzero magnitude leaves the top bit set. Stripping zeros keeps the later
    // multiplications few: 1.0 starts as 2^63 * 2^-63 and ends as 1 with power 0.
    while ((mantissa & 1) == 0) {
        mantissa >>= 1;
        ++power;
    }
    // Kept between calls: the labels of a repaint then allocate no limbs.
    thread_local TLimbs n;
    n.clear();
    for (; mantissa != 0; mantissa /= kLimbBase)
        n.push_back(static_cast<std::uint32_t>(mantissa % kLimbBase));
    if (power >= 0) {
        MultiplyPower(n, 2, power, std::uint32_t{1} << 29, 29);
        return Normalized(LimbsToString(n), 0);
    }
    // m * 2^-k = m * 5^k / 10^k.
    MultiplyPower(n, 5, -power, 1220703125u, 13);
    // power is -k here, so it serves as the decimal exponent: 0.375 is 3 * 2^-3, giving 3 * 125 =
    // 375 with exponent -3.
    return Normalized(LimbsToString(n), power);
}

bool IsZero(const TDecimal& d) { return d.Digits == "0"; }

int LeadingDigitExponent(const TDecimal& d)
{
    if (IsZero(d))
        return 0;
    return static_cast<int>(d.Digits.size()) - 1 + d.Exponent;
}

TDecimal RoundHalfEvenAt(const TDecimal& d, int position) { return RoundAt(d, position, TTieRule::HalfEven); }

TDecimal RoundHalfUpAt(const TDecimal& d, int position) { return RoundAt(d, position, TTieRule::HalfUp); }

std::string DigitsAtScale(const TDecimal& d, int position)
{
    // Padding a zero below would give "000" instead of one digit.
    if (IsZero(d))
        return "0";
    std::string digits = d.Digits;
    if (d.Exponent > position)
        digits.append(static_cast<std::size_t>(d.Exponent - position), '0');
    return digits;
}

}  // namespace torvane
