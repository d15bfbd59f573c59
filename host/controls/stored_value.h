#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/graphics/sysutils.h"

// One value of a stored description, as written after "Name =":
//   integer   12, -3, $FF                  float    -120.000000000000000000, 8.0, 1.5E-3
//   string    'it''s', 'a'#13#10'b', 'x' + 'y'     identifier  True, clWhite, mlCirc300
//   set       [fsBold, fsItalic], []       list     ( 'a' 'b' ) (items of any kind)
enum TValueType : std::uint8_t { vaInteger, vaFloat, vaString, vaIdent, vaSet, vaList };

struct TStoredValue {
    TValueType Type = vaInteger;
    std::int64_t Integer = 0;
    long double Float = 0;
    // A float as the nearest double: for a literal, its text rounded once straight to a
    // double (rounding through Float first could land one unit away), else Float rounded.
    double Double = 0;
    std::string Text;                  // a string's UTF-8 text or an identifier
    std::vector<std::string> Elements; // the identifiers of a set
    std::vector<TStoredValue> Items;   // the items of a list

    static TStoredValue OfInteger(std::int64_t value);
    static TStoredValue OfFloat(long double value);
    static TStoredValue OfFloat(long double value, double nearestDouble);
    static TStoredValue OfString(std::string text);
    static TStoredValue OfIdent(std::string ident);
    static TStoredValue OfSet(std::vector<std::string> elements);
    static TStoredValue OfList(std::vector<TStoredValue> items);

    // The value in the stored syntax (strings quoted, control characters as #nn).
    std::string ToString() const;

    friend bool operator==(const TStoredValue&, const TStoredValue&) = default;
};

// Parses one value in the stored syntax (on one line or several); the whole text must be
// that one value, blanks around it allowed. Throws EStoredSyntax naming what is wrong.
TStoredValue ParseStoredValue(std::string_view text);

// The tokens of the stored syntax, with the line each starts on (1-based).
enum TTokenKind : std::uint8_t {
    tkEnd,        // end of the text
    tkIdent,      // identifier, possibly dotted (Font.Style); Text holds it
    tkInteger,    // Integer holds it (a leading '-' belongs to the number)
    tkFloat,      // Float and Double hold it; so do decimal integers beyond 64 bits
    tkString,     // one quoted/#nnn run; Text holds the decoded UTF-8
    tkSymbol,     // one of = : [ ] ( ) , + < > { }; Text holds it
};

struct TToken {
    TTokenKind Kind = tkEnd;
    int Line = 1;
    std::string Text;
    std::int64_t Integer = 0;
    long double Float = 0;
    double Double = 0;
};

// A syntax error of the stored syntax: what is wrong and on which line; the message
// reads "line N: <what>".
class EStoredSyntax : public EConvertError {
public:
    EStoredSyntax(int line, const std::string& what)
        : EConvertError("line " + std::to_string(line) + ": " + what), FLine(line), FWhat(what)
    {
    }
    int Line() const { return FLine; }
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
    explicit TStoredLexer(std::string_view text) : FText(text) {}
    // The next token; the lexer does not look back.
    TToken Next();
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
