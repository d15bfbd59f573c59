#pragma once
#include <string>

namespace torvane {

// Exact decimal arithmetic on the digits of an extended value, for label text that must
// not depend on the C library's formatting or on the locale.

// The value Digits x 10^Exponent. Digits has no leading zeros ("0" for zero).
struct TDecimal {
    std::string Digits = "0";
    int Exponent = 0;
};

// The exact decimal value of a finite, non-negative long double (every binary fraction
// has a finite decimal expansion).
TDecimal ExactDecimal(long double magnitude);

bool IsZero(const TDecimal& d);

// Power of ten of the leading digit: 2 for 345, -2 for 0.0345; 0 for zero.
int LeadingDigitExponent(const TDecimal& d);

// Rounds to a multiple of 10^position, halves to even.
TDecimal RoundHalfEvenAt(const TDecimal& d, int position);

// Rounds to a multiple of 10^position, halves up (away from zero).
TDecimal RoundHalfUpAt(const TDecimal& d, int position);

// The digits of d at the scale 10^position: d = result x 10^position. Requires that d has
// no digits below 10^position (round first).
std::string DigitsAtScale(const TDecimal& d, int position);

}  // namespace torvane
