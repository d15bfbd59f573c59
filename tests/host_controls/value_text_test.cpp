// Values written and read as text: a Double's text reads back to the same Double, digits
// beyond 64 bits are a Double's value, and errors help with what is wrong and stay short.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>

#include "torvane/host/controls/published.h"
#include "tests/host_controls/test_classes.h"

namespace torvane {

namespace {

// Each test gets a new form and probe. The form is declared first because members are built in
// that order and the probe is created on it.
class ValueText : public ::testing::Test {
protected:
    void SetUp() override { PublishTestClasses(); }

    TTestForm form{nullptr};
    TProbe& probe = CreateComponent<TProbe>(form);
};

// Read as an 80-bit number first and then rounded to a double, each of these texts
// lands one unit away from the double it was written from.
TEST_F(ValueText, ADoublesTextReadsBackToTheSameDouble)
{
    for (const std::uint64_t bits : {0x3DD388DF3C6BDD2Dull, 0x457E40CB4D555FDFull, 0x8B5F56E369BAB567ull}) {
        const double d = std::bit_cast<double>(bits);
        probe.SetRatio(d);
        const std::string text = GetPropertyText(probe, "Ratio");
        // Clears the value, so that the check fails if the text isn't written back.
        probe.SetRatio(0);
        SetPropertyText(probe, "Ratio", text);
        // Comparing the bits is stricter than ==, which takes 0.0 and -0.0 as equal.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(probe.Ratio()), bits) << text;
    }
    // The probe still holds the last value of the loop.
    EXPECT_EQ(GetPropertyText(probe, "Ratio"), "-6.679046243750566e-254") << "the shortest text";
}

TEST_F(ValueText, RandomDoublesReadBackToThemselves)
{
    // The fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937_64 random(20261215);
    int checked = 0;
    while (checked < 100000) {
        // Random bits rather than random numbers reach all exponents, down to the subnormal
        // doubles. Infinities and NaNs are skipped and not counted.
        const double d = std::bit_cast<double>(random());
        if (!std::isfinite(d))
            continue;
        probe.SetRatio(d);
        const std::string text = GetPropertyText(probe, "Ratio");
        SetPropertyText(probe, "Ratio", text);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(probe.Ratio()), std::bit_cast<std::uint64_t>(d)) << text;
        ++checked;
    }
}

TEST_F(ValueText, DigitsBeyondSixtyFourBitsAreADoublesValue)
{
    // 1.8e19 is above the signed 64-bit limit of about 9.22e18. The second text is one short of
    // 1e23 in size and rounds to the same double as that literal.
    SetPropertyText(probe, "Ratio", "18000000000000000000");
    EXPECT_EQ(probe.Ratio(), 1.8e19);
    SetPropertyText(probe, "Ratio", "-99999999999999999999999");
    EXPECT_EQ(probe.Ratio(), -1e23);
}

struct TErrorCase {
    const char* Name;
    std::string Assignment;
    std::string Message;
};

void PrintTo(const TErrorCase& c, std::ostream* os) { *os << c.Name << ": " << c.Assignment; }

// ValueText already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class ValueTextErrors : public ValueText, public ::testing::WithParamInterface<TErrorCase> {};

TEST_P(ValueTextErrors, SayWhatIsWrongInFewWords)
{
    try {
        // The form in the list is where a handler's name is looked up, hence TTestForm in the
        // message for OnProbe.
        ApplyPropertyAssignment(probe, GetParam().Assignment, {&form});
        FAIL() << "no error";
    } catch (const EPropertyError& e) {
        EXPECT_EQ(e.Message(), GetParam().Message);
    }
}

const std::string LongWord(200, 'W');
// Quoted input is cut after 60 bytes.
const std::string Cut = std::string(60, 'W') + "...";

// The hint in parentheses has its own limit of 60: "TTestForm has no published method '" takes 35,
// which leaves 25 of the W's. In the last row the quote and 58 x's make 59 bytes, and the two-byte
// character would straddle the limit, so the cut comes before it.
INSTANTIATE_TEST_SUITE_P(
    Table, ValueTextErrors,
    ::testing::Values(
        TErrorCase{"ABareWordWhereAStringBelongs", "Caption=kPa",
                   "Invalid value for TProbe.Caption: 'kPa' (strings are quoted: Caption='kPa')"},
        TErrorCase{"DigitsBeyondSixtyFourBitsForAnInteger", "Count=18000000000000000000",
                   "Invalid value for TProbe.Count: '18000000000000000000' (out of range)"},
        TErrorCase{"ALongPropertyName", LongWord + "=1", "TProbe has no property '" + Cut + "'"},
        TErrorCase{"ALongValue", "Mode=" + LongWord, "Invalid value for TProbe.Mode: '" + Cut + "'"},
        TErrorCase{"ALongHandlerName", "OnProbe=" + LongWord,
                   "Invalid value for TProbe.OnProbe: '" + Cut + "' (TTestForm has no published method '" +
                       std::string(25, 'W') + "...)"},
        TErrorCase{"ALongBareWordForAString", "Caption=" + LongWord,
                   "Invalid value for TProbe.Caption: '" + Cut + "' (strings are quoted: Caption='" +
                       std::string(31, 'W') + "...)"},
        TErrorCase{"CutBeforeAUtf8Character", "Caption='" + std::string(58, 'x') + "\xC3\xA4" + std::string(9, 'x'),
                   "Invalid value for TProbe.Caption: '" + std::string(58, 'x') + "... (unterminated string)"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace

}  // namespace torvane
