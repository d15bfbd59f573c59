#include "torvane/meter/scale/scale_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <limits>
#include <string>
#include <system_error>

#include "tests/case_name.h"
#include <unistd.h>

namespace torvane {

namespace {

struct FormatCase {
    long double value;
    int decimals;
    const char* expected;
};

void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << std::setprecision(21) << c.value << " with " << c.decimals << " decimals";
}

class FormatScaleNumberTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatScaleNumberTest, WritesFixedPointLabel)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatScaleNumber(c.value, c.decimals), c.expected)
        << static_cast<double>(c.value) << " with " << c.decimals << " decimals";
}

INSTANTIATE_TEST_SUITE_P(SignAndCut, FormatScaleNumberTest,
                         ::testing::Values(
                             // The sign comes from the value, not from its printed digits.
                             FormatCase{-0.04L, 1, "-0.0"}, FormatCase{-0.0L, 1, "-0.0"}, FormatCase{0.0L, 1, "0.0"},
                             FormatCase{-0.0L, 0, "-0"}, FormatCase{-100, 1, "-100.0"},
                             // The cut rounds half up, away from zero.
                             FormatCase{0.5L, 0, "1"}, FormatCase{2.5L, 0, "3"}, FormatCase{-0.5L, 0, "-1"},
                             FormatCase{-2.5L, 0, "-3"}, FormatCase{0.15L, 1, "0.2"}, FormatCase{0.25L, 1, "0.3"},
                             FormatCase{120, 1, "120.0"}, FormatCase{0.05L, 2, "0.05"}, FormatCase{1, 4, "1.0000"},
                             FormatCase{1.23456789L, 4, "1.2346"}, FormatCase{0.00005L, 4, "0.0001"},
                             FormatCase{0.000049L, 4, "0.0000"}, FormatCase{9.96L, 1, "10.0"},
                             FormatCase{2.5L, -1, "3"}),
                         [](const auto& info) {
                             return case_name::OfNumber(info.param.value) + "_With" +
                                    case_name::OfNumber(info.param.decimals) + "Decimals";
                         });

INSTANTIATE_TEST_SUITE_P(FirstRoundingToEighteenDigits, FormatScaleNumberTest,
                         ::testing::Values(
                             // 17 decimals first: 0.05000000000000000, which the cut then rounds up.
                             FormatCase{0.04999999999999999999L, 1, "0.1"},
                             // The double nearest 0.15 is 0.1499999999999999944..., whose 17-decimal form
                             // 0.14999999999999999 is cut down; only the extended 0.15 reads 0.2.
                             FormatCase{0.15, 1, "0.1"}, FormatCase{9.999999999999999999L, 1, "10.0"},
                             // Above 10: 18 significant digits, exact ties to even.
                             FormatCase{1000000000000000005.0L, 0, "1000000000000000000"},
                             FormatCase{1000000000000000015.0L, 0, "1000000000000000020"},
                             FormatCase{1000000000000000005.0L, 1, "1000000000000000000.0"},
                             FormatCase{123456789012345678901234.0L, 1, "123456789012345679000000.0"},
                             FormatCase{1e20L, 0, "100000000000000000000"},
                             FormatCase{1e35L, 2, "100000000000000000000000000000000000.00"},
                             FormatCase{std::numeric_limits<long double>::denorm_min(), 2, "0.00"},
                             FormatCase{-std::numeric_limits<long double>::denorm_min(), 2, "-0.00"}),
                         [](const auto& info) {
                             return case_name::OfNumber(info.param.value) + "_With" +
                                    case_name::OfNumber(info.param.decimals) + "Decimals";
                         });

INSTANTIATE_TEST_SUITE_P(ExponentFormFromTenToThe36, FormatScaleNumberTest,
                         ::testing::Values(FormatCase{1e36L, 1, " 1.0E+0036"}, FormatCase{-1e36L, 1, "-1.0E+0036"},
                                           // Just below 10^36, but its 18-digit form is 10^36.
                                           FormatCase{std::nextafter(1e36L, 0.0L), 0, " 1.0E+0036"},
                                           FormatCase{-2.5e40L, 3, "-2.5E+0040"}, FormatCase{1.25e36L, 0, " 1.3E+0036"},
                                           FormatCase{9.96e36L, 2, " 1.0E+0037"},
                                           FormatCase{std::numeric_limits<long double>::max(), 1, " 1.2E+4932"}),
                         [](const auto& info) {
                             return case_name::OfNumber(info.param.value) + "_With" +
                                    case_name::OfNumber(info.param.decimals) + "Decimals";
                         });

INSTANTIATE_TEST_SUITE_P(NotANumber, FormatScaleNumberTest,
                         ::testing::Values(FormatCase{std::numeric_limits<long double>::quiet_NaN(), 1, "NAN"},
                                           FormatCase{std::numeric_limits<long double>::infinity(), 1, "INF"},
                                           FormatCase{-std::numeric_limits<long double>::infinity(), 1, "-INF"}),
                         [](const auto& info) {
                             return case_name::OfNumber(info.param.value) + "_With" +
                                    case_name::OfNumber(info.param.decimals) + "Decimals";
                         });

TEST(FormatScaleNumber, DemoMiddleLabelCarriesTheSignOfItsResidue)
{
    // The middle tick of -120..120 is FirstTick + 2 * TickStep, zero only to within the
    // rounding of the step: a residue on either side reads 0.0 or -0.0.
    EXPECT_EQ(FormatScaleNumber(-1e-17L, 1), "-0.0");
    EXPECT_EQ(FormatScaleNumber(1e-17L, 1), "0.0");
}

// A locale with a decimal comma: an installed one, or de_DE compiled from the system's
// locale sources, so the check runs on a bare machine. The compiled locale is kept in the
// build tree (LOCPATH points there): localedef takes seconds and runs once per build tree.
class FormatUnderLocale : public ::testing::Test {
protected:
    void TearDown() override
    {
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
    }

    static const char* DecimalCommaLocale()
    {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"})
            if (std::setlocale(LC_ALL, name) != nullptr)
                return name;
        const std::filesystem::path dir = std::filesystem::path(TORVANE_BINARY_DIR) / "test-locales";
        if (!std::filesystem::exists(dir / "de_DE.UTF-8") && !CompileGermanLocaleInto(dir))
            return nullptr;
        setenv("LOCPATH", dir.c_str(), 1);
        return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr ? "de_DE.UTF-8" : nullptr;
    }

private:
    // Compiled beside its final place and renamed into it, so a test run that is stopped
    // half-way, or one running alongside, never finds half a locale.
    static bool CompileGermanLocaleInto(const std::filesystem::path& dir)
    {
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        const std::filesystem::path part = dir / ("de_DE.UTF-8.part" + std::to_string(::getpid()));
        const std::string command = "localedef -i de_DE -f UTF-8 -c '" + part.string() + "' >/dev/null 2>&1";
        const bool built = std::system(command.c_str()) == 0;
        if (built)
            std::filesystem::rename(part, dir / "de_DE.UTF-8", error);
        std::filesystem::remove_all(part, error);
        return std::filesystem::exists(dir / "de_DE.UTF-8");
    }
};

TEST_F(FormatUnderLocale, DecimalPointIsAlwaysAPeriod)
{
    const char* found = DecimalCommaLocale();
    if (found == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma is installed or can be compiled";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",") << found;
    EXPECT_EQ(FormatScaleNumber(-1234.5L, 2), "-1234.50") << found;
    EXPECT_EQ(FormatScaleNumber(1e36L, 0), " 1.0E+0036") << found;
}

}  // namespace

}  // namespace torvane
