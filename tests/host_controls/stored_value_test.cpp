#include <gtest/gtest.h>

#include <string>

#include "host/controls/stored_value.h"
#include "tests/host_controls/test_classes.h"

namespace {

struct TValueCase {
    const char* Text;
    TStoredValue Expected;
};

class StoredValueSyntax : public ::testing::TestWithParam<TValueCase> {};

TEST_P(StoredValueSyntax, ParsesToTheValue)
{
    EXPECT_EQ(ParseStoredValue(GetParam().Text), GetParam().Expected) << GetParam().Text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoredValueSyntax,
    ::testing::Values(
        TValueCase{"12", TStoredValue::OfInteger(12)}, TValueCase{"-3", TStoredValue::OfInteger(-3)},
        TValueCase{"$FF", TStoredValue::OfInteger(255)}, TValueCase{"-$10", TStoredValue::OfInteger(-16)},
        TValueCase{"$FFFFFFFF", TStoredValue::OfInteger(4294967295)},
        TValueCase{"-9223372036854775808", TStoredValue::OfInteger(INT64_MIN)},
        TValueCase{"-120.000000000000000000", TStoredValue::OfFloat(-120.0L)},
        TValueCase{"8.0", TStoredValue::OfFloat(8.0L)}, TValueCase{"0.1", TStoredValue::OfFloat(0.1L)},
        TValueCase{"1.5E-3", TStoredValue::OfFloat(1.5E-3L)}, TValueCase{"2e+2", TStoredValue::OfFloat(200.0L)},
        TValueCase{"-7e0", TStoredValue::OfFloat(-7.0L)},
        TValueCase{"9223372036854775808", TStoredValue::OfFloat(9223372036854775808.0L)},
        TValueCase{"1.25s", TStoredValue::OfFloat(1.25L)},
        TValueCase{"True", TStoredValue::OfIdent("True")}, TValueCase{"clWhite", TStoredValue::OfIdent("clWhite")},
        TValueCase{"Form1.Meter1", TStoredValue::OfIdent("Form1.Meter1")},
        TValueCase{"'MS Sans Serif'", TStoredValue::OfString("MS Sans Serif")},
        TValueCase{"''", TStoredValue::OfString("")}, TValueCase{"'it''s'", TStoredValue::OfString("it's")},
        TValueCase{"''''", TStoredValue::OfString("'")},
        TValueCase{"'a'#13#10'b'", TStoredValue::OfString("a\r\nb")},
        TValueCase{"#65#$42'c'", TStoredValue::OfString("ABc")},
        TValueCase{"#228", TStoredValue::OfString("\xC3\xA4")},
        TValueCase{"#8364", TStoredValue::OfString("\xE2\x82\xAC")},
        TValueCase{"'This application ' +\n  'shows how'", TStoredValue::OfString("This application shows how")},
        TValueCase{"'a' + #66 + 'c'", TStoredValue::OfString("aBc")},
        TValueCase{"[fsBold, fsItalic]", TStoredValue::OfSet({"fsBold", "fsItalic"})},
        TValueCase{"[]", TStoredValue::OfSet({})}, TValueCase{"[ fsBold ]", TStoredValue::OfSet({"fsBold"})},
        TValueCase{"(\n  'mlCirc90'\n  'mlCirc120')",
                   TStoredValue::OfList({TStoredValue::OfString("mlCirc90"), TStoredValue::OfString("mlCirc120")})},
        TValueCase{"()", TStoredValue::OfList({})},
        TValueCase{"( 1 x ( 'y' ) )",
                   TStoredValue::OfList({TStoredValue::OfInteger(1), TStoredValue::OfIdent("x"),
                                         TStoredValue::OfList({TStoredValue::OfString("y")})})},
        TValueCase{"  \r\n 5 \r\n", TStoredValue::OfInteger(5)}));

TEST(StoredValue, TextReadsBackToTheSameValue)
{
    // A double is written as its shortest text, which reads back to the same double.
    for (const double d : {0.1, -120.0, 1e300, 98.07073954983923, 5e-324}) {
        const TStoredValue parsed = ParseStoredValue(TStoredValue::OfFloat(d).ToString());
        ASSERT_EQ(parsed.Type, vaFloat);
        EXPECT_EQ(static_cast<double>(parsed.Float), d);
    }
    const TStoredValue values[] = {
        TStoredValue::OfInteger(-5),
        TStoredValue::OfFloat(0.1L),
        TStoredValue::OfString("it's\r\na 'test'\x01"),
        TStoredValue::OfString(""),
        TStoredValue::OfIdent("clWhite"),
        TStoredValue::OfSet({"fsBold", "fsItalic"}),
        TStoredValue::OfList({TStoredValue::OfString("a"), TStoredValue::OfInteger(2)}),
    };
    for (const TStoredValue& v : values)
        EXPECT_EQ(ParseStoredValue(v.ToString()), v) << v.ToString();
    EXPECT_EQ(TStoredValue::OfFloat(-120).ToString(), "-120.0");
    EXPECT_EQ(TStoredValue::OfString("a\r\nb").ToString(), "'a'#13#10'b'");
}

// Digits beyond 64 bits read as a float, but not beyond the largest one.
const std::string HugeInteger = std::string(5000, '9');

struct TSyntaxError {
    const char* Text;
    const char* Message;
};

class StoredValueErrors : public ::testing::TestWithParam<TSyntaxError> {};

TEST_P(StoredValueErrors, NameTheLineAndTheFault)
{
    try {
        ParseStoredValue(GetParam().Text);
        FAIL() << "no error for " << GetParam().Text;
    } catch (const EStoredSyntax& e) {
        EXPECT_EQ(e.Message(), GetParam().Message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoredValueErrors,
    ::testing::Values(TSyntaxError{"", "line 1: expected a value, found end of text"},
                      TSyntaxError{"'abc", "line 1: unterminated string"},
                      TSyntaxError{"'ab\nc'", "line 1: unterminated string"},
                      TSyntaxError{"#", "line 1: expected a character code after '#'"},
                      TSyntaxError{"#1114112", "line 1: character code out of range"},
                      TSyntaxError{"#55296", "line 1: character code out of range"},
                      TSyntaxError{"$", "line 1: expected hexadecimal digits after '$'"},
                      TSyntaxError{"$10000000000000000", "line 1: number out of range"},
                      TSyntaxError{HugeInteger.c_str(), "line 1: number out of range"},
                      TSyntaxError{"12abc", "line 1: malformed number '12a'"},
                      TSyntaxError{"1.2.3", "line 1: malformed number '1.2.'"},
                      TSyntaxError{"1e99999", "line 1: number out of range"},
                      TSyntaxError{"'a' +", "line 1: expected a string after '+', found end of text"},
                      TSyntaxError{"'a' + 1", "line 1: expected a string after '+', found 1"},
                      TSyntaxError{"[fsBold fsItalic]", "line 1: expected ',' or ']' in a set, found 'fsItalic'"},
                      TSyntaxError{"[fsBold,]", "line 1: expected a set element, found ']'"},
                      TSyntaxError{"[1]", "line 1: expected a set element, found 1"},
                      TSyntaxError{"(\n'a'\n", "line 3: expected ')' to close the list"},
                      TSyntaxError{"{0A0B}", "line 1: binary data is not supported"},
                      TSyntaxError{"<item end>", "line 1: collections are not supported"},
                      TSyntaxError{"5 6", "line 1: unexpected 6 after the value"},
                      TSyntaxError{"\n\n@", "line 3: unexpected character '@'"},
                      TSyntaxError{"\x01", "line 1: unexpected character #1"},
                      TSyntaxError{"-x", "line 1: unexpected character '-'"},
                      TSyntaxError{"((((((((((((((((((((((((((((((((((((((((1))))))))))))))))))))))))))))))))))))))))",
                                   "line 1: lists nested too deeply"}));

} // namespace
