/*
 * Pins the text syntax of TStoredValue in both directions. One table feeds texts to
 * ParseStoredValue and compares the resulting values; another feeds it faulty texts and compares
 * the complete error message. Between the two, values pass through ToString and back through the
 * parser, so a change to the writer has to keep to what the parser accepts.
 */
#include <gtest/gtest.h>

#include <string>

#include "torvane/host/controls/stored_value.h"
#include "tests/host_controls/test_classes.h"

namespace torvane {

namespace {

// Name becomes part of the test's name, so it has to be unique within the table and made of
// letters, digits or underscores.
struct TValueCase {
    const char* Name;
    const char* Text;
    TStoredValue Expected;
};

// GoogleTest finds this function through the namespace of TValueCase. Without it a failure would
// show the struct as raw bytes.
void PrintTo(const TValueCase& c, std::ostream* os) { *os << c.Name; }

class StoredValueSyntax : public ::testing::TestWithParam<TValueCase> {};

// A string may be pieced together from quoted parts and # codes that touch, or from parts joined
// with +. Codes are Unicode code points stored as UTF-8: #228 becomes the two bytes C3 A4, #8364
// the three bytes E2 82 AC. Quoted parts separated by blanks or line breaks alone stay separate
// values, which is how a list holds 'mlCirc90' and 'mlCirc120' as two elements.
TEST_P(StoredValueSyntax, ParsesToTheValue)
{
    EXPECT_EQ(ParseStoredValue(GetParam().Text), GetParam().Expected) << GetParam().Text;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, StoredValueSyntax,
    ::testing::Values(TValueCase{"Integer", "12", TStoredValue::OfInteger(12)},
                      TValueCase{"NegativeInteger", "-3", TStoredValue::OfInteger(-3)},
                      TValueCase{"Hex", "$FF", TStoredValue::OfInteger(255)},
                      TValueCase{"NegativeHex", "-$10", TStoredValue::OfInteger(-16)},
                      TValueCase{"HexOfThirtyTwoBits", "$FFFFFFFF", TStoredValue::OfInteger(4294967295)},
                      TValueCase{"SmallestInt64", "-9223372036854775808", TStoredValue::OfInteger(INT64_MIN)},
                      TValueCase{"FloatWithManyZeros", "-120.000000000000000000", TStoredValue::OfFloat(-120.0L)},
                      TValueCase{"Float", "8.0", TStoredValue::OfFloat(8.0L)},
                      TValueCase{"FloatOneTenth", "0.1", TStoredValue::OfFloat(0.1L)},
                      TValueCase{"FloatWithExponent", "1.5E-3", TStoredValue::OfFloat(1.5E-3L)},
                      TValueCase{"ExponentWithPlus", "2e+2", TStoredValue::OfFloat(200.0L)},
                      TValueCase{"NegativeExponentZero", "-7e0", TStoredValue::OfFloat(-7.0L)},
                      TValueCase{"DigitsBeyondInt64AreAFloat", "9223372036854775808",
                                 TStoredValue::OfFloat(9223372036854775808.0L)},
                      TValueCase{"FloatWithSuffix", "1.25s", TStoredValue::OfFloat(1.25L)},
                      TValueCase{"True", "True", TStoredValue::OfIdent("True")},
                      TValueCase{"ColourName", "clWhite", TStoredValue::OfIdent("clWhite")},
                      TValueCase{"DottedName", "Form1.Meter1", TStoredValue::OfIdent("Form1.Meter1")},
                      TValueCase{"String", "'MS Sans Serif'", TStoredValue::OfString("MS Sans Serif")},
                      TValueCase{"EmptyString", "''", TStoredValue::OfString("")},
                      TValueCase{"DoubledQuote", "'it''s'", TStoredValue::OfString("it's")},
                      TValueCase{"OnlyAQuote", "''''", TStoredValue::OfString("'")},
                      TValueCase{"LineBreakCodes", "'a'#13#10'b'", TStoredValue::OfString("a\r\nb")},
                      TValueCase{"CodesAndHexCode", "#65#$42'c'", TStoredValue::OfString("ABc")},
                      TValueCase{"LatinCode", "#228", TStoredValue::OfString("\xC3\xA4")},
                      TValueCase{"EuroCode", "#8364", TStoredValue::OfString("\xE2\x82\xAC")},
                      TValueCase{"ContinuedOverLines", "'This application ' +\n  'shows how'",
                                 TStoredValue::OfString("This application shows how")},
                      TValueCase{"StringsAddedUp", "'a' + #66 + 'c'", TStoredValue::OfString("aBc")},
                      TValueCase{"Set", "[fsBold, fsItalic]", TStoredValue::OfSet({"fsBold", "fsItalic"})},
                      TValueCase{"EmptySet", "[]", TStoredValue::OfSet({})},
                      TValueCase{"SetWithSpaces", "[ fsBold ]", TStoredValue::OfSet({"fsBold"})},
                      TValueCase{"ListOverLines", "(\n  'mlCirc90'\n  'mlCirc120')",
                                 TStoredValue::OfList({TStoredValue::OfString("mlCirc90"),
                                                       TStoredValue::OfString("mlCirc120")})},
                      TValueCase{"EmptyList", "()", TStoredValue::OfList({})},
                      TValueCase{"NestedList", "( 1 x ( 'y' ) )",
                                 TStoredValue::OfList({TStoredValue::OfInteger(1), TStoredValue::OfIdent("x"),
                                                       TStoredValue::OfList({TStoredValue::OfString("y")})})},
                      TValueCase{"EmptyCollection", "<>", TStoredValue::OfCollection({})},
                      TValueCase{"CollectionOverLines", "<\n  item\n    Kind = mkPeak\n    Size = 8\n  end\n  item\n  end>",
                                 TStoredValue::OfCollection(
                                     {TStoredValue::OfItem({"Kind", "Size"}, {TStoredValue::OfIdent("mkPeak"),
                                                                             TStoredValue::OfInteger(8)}),
                                      TStoredValue::OfItem({}, {})})},
                      TValueCase{"SpacesAndLineBreaksAround", "  \r\n 5 \r\n", TStoredValue::OfInteger(5)}),
    [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

TEST(StoredValue, TextReadsBackToTheSameValue)
{
    // A double is written as its shortest text, which reads back to the same double.
    for (const double d : {0.1, -120.0, 1e300, 98.07073954983923, 5e-324}) {
        const TStoredValue parsed = ParseStoredValue(TStoredValue::OfFloat(d).ToString());
        // Float is compared below only once the type is known to be right, so a whole number read
        // back as an integer stops the test here.
        ASSERT_EQ(parsed.Type, vaFloat);
        // The comparison is made at double precision. If Float is wider than a double, the parsed
        // 0.1 can differ from d in the extra digits and still round to the same double.
        EXPECT_EQ(static_cast<double>(parsed.Float), d);
    }
    // The first string mixes a quote, a line break and a control character, since the writer can't
    // put them all between quotes as they are: a quote has to be doubled, and a raw line break
    // would read as an unterminated string.
    const TStoredValue values[] = {
        TStoredValue::OfInteger(-5),
        TStoredValue::OfFloat(0.1L),
        TStoredValue::OfString("it's\r\na 'test'\x01"),
        TStoredValue::OfString(""),
        TStoredValue::OfIdent("clWhite"),
        TStoredValue::OfSet({"fsBold", "fsItalic"}),
        TStoredValue::OfList({TStoredValue::OfString("a"), TStoredValue::OfInteger(2)}),
        TStoredValue::OfCollection(
            {TStoredValue::OfItem({"Value", "Color"}, {TStoredValue::OfFloat(0.5L), TStoredValue::OfIdent("clRed")}),
             TStoredValue::OfItem({}, {})}),
    };
    for (const TStoredValue& v : values)
        EXPECT_EQ(ParseStoredValue(v.ToString()), v) << v.ToString();
    // The ".0" keeps the type: "-120" would read back as an integer.
    EXPECT_EQ(TStoredValue::OfFloat(-120).ToString(), "-120.0");
    EXPECT_EQ(TStoredValue::OfString("a\r\nb").ToString(), "'a'#13#10'b'");
}

// Digits beyond 64 bits read as a float, but not beyond the largest one.
const std::string HugeInteger = std::string(5000, '9');

struct TSyntaxError {
    const char* Name;
    const char* Text;
    const char* Message;
};

// Prints the name alone, as one of the texts is 5000 digits long.
void PrintTo(const TSyntaxError& c, std::ostream* os) { *os << c.Name; }

// A malformed number is quoted up to and including the first character that doesn't fit, so 12abc
// gives '12a' and 1.2.3 gives '1.2.'. Character codes stop at Unicode's limits: 1114112 is
// 0x110000, one above the last code point, and 55296 is 0xD800, the first surrogate. Hexadecimal
// digits that are too long are an error, unlike decimal ones, which turn into a float.
class StoredValueErrors : public ::testing::TestWithParam<TSyntaxError> {};

TEST_P(StoredValueErrors, NameTheLineAndTheFault)
{
    try {
        ParseStoredValue(GetParam().Text);
        // Reached only when the parser accepts the text. An exception of another type isn't caught
        // below, and GoogleTest then reports the test as failed.
        FAIL() << "no error for " << GetParam().Text;
    } catch (const EStoredSyntax& e) {
        EXPECT_EQ(e.Message(), GetParam().Message);
    }
}

// The row for the largest double keeps a pointer into HugeInteger, so that string has to live at
// namespace scope, where it outlasts the tests. Its 5000 nines are close to 1e5000, which is
// beyond even an 80-bit float's limit of about 1.2e4932.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredValueErrors,
    ::testing::Values(TSyntaxError{"EmptyText", "", "line 1: expected a value, found end of text"},
                      TSyntaxError{"UnterminatedString", "'abc", "line 1: unterminated string"},
                      TSyntaxError{"LineBreakInString", "'ab\nc'", "line 1: unterminated string"},
                      TSyntaxError{"HashWithoutCode", "#", "line 1: expected a character code after '#'"},
                      TSyntaxError{"CodeAboveUnicode", "#1114112", "line 1: character code out of range"},
                      TSyntaxError{"SurrogateCode", "#55296", "line 1: character code out of range"},
                      TSyntaxError{"DollarWithoutDigits", "$", "line 1: expected hexadecimal digits after '$'"},
                      TSyntaxError{"HexTooLong", "$10000000000000000", "line 1: number out of range"},
                      TSyntaxError{"DigitsBeyondTheLargestDouble", HugeInteger.c_str(), "line 1: number out of range"},
                      TSyntaxError{"LettersAfterDigits", "12abc", "line 1: malformed number '12a'"},
                      TSyntaxError{"TwoPoints", "1.2.3", "line 1: malformed number '1.2.'"},
                      TSyntaxError{"ExponentTooLarge", "1e99999", "line 1: number out of range"},
                      TSyntaxError{"PlusAtTheEnd", "'a' +", "line 1: expected a string after '+', found end of text"},
                      TSyntaxError{"PlusBeforeANumber", "'a' + 1", "line 1: expected a string after '+', found 1"},
                      TSyntaxError{"SetWithoutComma", "[fsBold fsItalic]",
                                   "line 1: expected ',' or ']' in a set, found 'fsItalic'"},
                      TSyntaxError{"SetEndsInComma", "[fsBold,]", "line 1: expected a set element, found ']'"},
                      TSyntaxError{"SetOfNumbers", "[1]", "line 1: expected a set element, found 1"},
                      TSyntaxError{"UnclosedList", "(\n'a'\n", "line 3: expected ')' to close the list"},
                      TSyntaxError{"BinaryData", "{0A0B}", "line 1: binary data is not supported"},
                      TSyntaxError{"CollectionWithoutItem", "<Kind = mkPeak end>",
                                   "line 1: expected 'item' or '>' in a collection, found 'Kind'"},
                      TSyntaxError{"CollectionItemWithoutEnd", "<item\nKind = mkPeak >",
                                   "line 2: expected a property name or 'end' in a collection item, found '>'"},
                      TSyntaxError{"CollectionItemWithoutEquals", "<item Kind mkPeak end>",
                                   "line 1: expected '=' after property name"},
                      TSyntaxError{"UnclosedCollection", "<item end",
                                   "line 1: expected 'item' or '>' in a collection, found end of text"},
                      TSyntaxError{"TwoValues", "5 6", "line 1: unexpected 6 after the value"},
                      TSyntaxError{"UnexpectedAt", "\n\n@", "line 3: unexpected character '@'"},
                      TSyntaxError{"ControlCharacter", "\x01", "line 1: unexpected character #1"},
                      TSyntaxError{"MinusBeforeALetter", "-x", "line 1: unexpected character '-'"},
                      TSyntaxError{"ListsTooDeep",
                                   "((((((((((((((((((((((((((((((((((((((((1))))))))))))))))))))))))))))))))))))))))",
                                   "line 1: lists nested too deeply"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace

}  // namespace torvane
