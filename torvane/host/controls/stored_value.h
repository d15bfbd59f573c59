#pragma once
#pragma GCC visibility push(default)
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "torvane/host/graphics/sysutils.h"

namespace torvane {

// One value of a stored description, as written after "Name =":
//   integer   12, -3, $FF                  float    -120.000000000000000000, 8.0, 1.5E-3
//   string    'it''s', 'a'#13#10'b', 'x' + 'y'     identifier  True, clWhite, mlCirc300
//   set       [fsBold, fsItalic], []       list     ( 'a' 'b' ) (items of any kind)
//   collection  < item Kind = mkPeak Size = 8 end item end >  (items of Name = value lines)
enum TValueType : std::uint8_t { vaInteger, vaFloat, vaString, vaIdent, vaSet, vaList, vaCollection, vaItem };

// A value of one of the kinds above.
struct TStoredValue {
    TValueType Type = vaInteger;  // which of the kinds above
    std::int64_t Integer = 0;     // an integer's value
    long double Float = 0;        // a float's value
    // A float as the nearest double: for a literal, its text rounded once straight to a
    // double (rounding through Float first could land one unit away), else Float rounded.
    double Double = 0;
    std::string Text;                   // a string's UTF-8 text or an identifier
    std::vector<std::string> Elements;  // the identifiers of a set; an item's property names
    std::vector<TStoredValue> Items;    // the items of a list or a collection; an item's values

    // An integer value.
    static TStoredValue OfInteger(std::int64_t value);
    // A float value.
    static TStoredValue OfFloat(long double value);
    // A float value with the double nearest to its text.
    static TStoredValue OfFloat(long double value, double nearestDouble);
    // A string value.
    static TStoredValue OfString(std::string text);
    // An identifier value.
    static TStoredValue OfIdent(std::string ident);
    // A set of identifiers.
    static TStoredValue OfSet(std::vector<std::string> elements);
    // A list of values.
    static TStoredValue OfList(std::vector<TStoredValue> items);
    // A collection of items (each made by OfItem).
    static TStoredValue OfCollection(std::vector<TStoredValue> items);
    // One item of a collection: its properties' names and values, in order.
    static TStoredValue OfItem(std::vector<std::string> names, std::vector<TStoredValue> values);

    // The value in the stored syntax (strings quoted, control characters as #nn).
    std::string ToString() const;

    // The same kind and contents.
    friend bool operator==(const TStoredValue&, const TStoredValue&) = default;
};

// Parses one value in the stored syntax (on one line or several); the whole text must be
// that one value, blanks around it allowed. Throws EStoredSyntax naming what is wrong.
TStoredValue ParseStoredValue(std::string_view text);

// The tokens of the stored syntax, with the line each starts on (1-based).
enum TTokenKind : std::uint8_t {
    tkEnd,      // end of the text
    tkIdent,    // identifier, possibly dotted (Font.Style); Text holds it
    tkInteger,  // Integer holds it (a leading '-' belongs to the number)
    tkFloat,    // Float and Double hold it; so do decimal integers beyond 64 bits
    tkString,   // one quoted/#nnn run; Text holds the decoded UTF-8
    tkSymbol,   // one of = : [ ] ( ) , + < > { }; Text holds it
};

// One token and the line it starts on.
struct TToken {
    TTokenKind Kind = tkEnd;   // what it is
    int Line = 1;              // its line, from 1
    std::string Text;          // identifier, decoded string or symbol
    std::int64_t Integer = 0;  // an integer's value
    long double Float = 0;     // a float's value
    double Double = 0;         // a float's value rounded once to a double
};

// A syntax error of the stored syntax: what is wrong and on which line; the message
// reads "line N: <what>".
class EStoredSyntax : public EConvertError {
public:
    // The error `what` on line `line`.
    EStoredSyntax(int line, const std::string& what)
        : EConvertError("line " + std::to_string(line) + ": " + what), FLine(line), FWhat(what)
    {
    }
    // The line of the error, from 1.
    int Line() const { return FLine; }
    // What is wrong, without the line.
    const std::string& What() const { return FWhat; }

private:
    int FLine;
    std::string FWhat;
};

// Text echoed in an error message (a name, a value), cut to a readable length: a text of
// more than 64 bytes keeps its first 60 and ends in "...", never inside a UTF-8 character.
std::string ShortForMessage(std::string_view text);

// How a token reads in an error message: 'Name', '=', a string, end of text.
std::string DescribeToken(const TToken& token);

// Splits text into tokens. Errors are EStoredSyntax.
class TStoredLexer {
public:
    // A lexer over `text`, which must outlive it.
    explicit TStoredLexer(std::string_view text) : FText(text) {}
    // The next token; the lexer does not look back.
    TToken Next();
    // The line the lexer has reached.
    int Line() const { return FLine; }

private:
    void SkipBlanks();
    TToken Number();
    TToken String();
    TToken Ident();
    [[noreturn]] void Fail(const std::string& what) const;

    std::string_view FText;
    std::size_t FPos = 0;
    int FLine = 1;
};

// Reads one value starting with `first` (already taken from the lexer); on return
// `next` holds the token after the value. Errors are EStoredSyntax.
TStoredValue ParseValueTokens(TStoredLexer& lexer, TToken first, TToken& next);

}  // namespace torvane

#pragma GCC visibility pop
