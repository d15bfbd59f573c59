/*
 * Converts stored property values between text and TStoredValue trees, in both directions.
 * TStoredLexer cuts the text into tokens, ParseValue and its helpers build the tree from them by
 * recursion, and ToString writes a tree back out. The parsers share one protocol: each starts with
 * its opening token already read and leaves the token after its value in next, so a single token
 * of look-ahead is enough. Syntax errors leave as EStoredSyntax exceptions, so a failed parse
 * returns no partial value.
 */
#include "torvane/host/controls/stored_value.h"

#include <cctype>
#include <algorithm>
#include <charconv>
#include <limits>

namespace torvane {

namespace {

// The casts matter for bytes of 128 and above: where char is signed they would reach the cctype
// functions as negative numbers, which is undefined behaviour.
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)); }
bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)); }
// The caller has already checked that c is a digit in its base; '7' gives 7, and both 'f' and 'F'
// give 15.
std::uint32_t DigitValue(char c)
{
    return IsDigit(c) ? static_cast<std::uint32_t>(c - '0')
                      : static_cast<std::uint32_t>(std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
}

// Nested lists deeper than this are refused rather than risking the stack.
constexpr int MaxListDepth = 32;

// Expects a code point of at most 0x10FFFF that is not a surrogate; String checks both before it
// calls. For example 0xE9 takes the two-byte branch: 0xC0 | 3 is C3 and 0x80 | 0x29 is A9.
void AppendUtf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string CharForMessage(char c)
{
    const auto u = static_cast<unsigned char>(c);
    // Bytes outside printable ASCII are shown by number, so a lone byte of a UTF-8 character, say
    // 0xC3, reads #195 and does not make the message invalid UTF-8.
    if (u < 32 || u >= 127)
        return std::string("#").append(std::to_string(u));
    return std::string("'") + c + "'";
}

}  // namespace

TStoredValue TStoredValue::OfInteger(std::int64_t value)
{
    // Fields that a kind does not use keep their defaults here and in the functions below. The
    // defaulted == compares every field, so a leftover in an unused one would make equal values
    // differ.
    TStoredValue v;
    v.Type = vaInteger;
    v.Integer = value;
    return v;
}

TStoredValue TStoredValue::OfFloat(long double value) { return OfFloat(value, static_cast<double>(value)); }

// Both roundings take part in ==, so two floats with the same Float still differ if their Double
// does.
TStoredValue TStoredValue::OfFloat(long double value, double nearestDouble)
{
    TStoredValue v;
    v.Type = vaFloat;
    v.Float = value;
    v.Double = nearestDouble;
    return v;
}

TStoredValue TStoredValue::OfString(std::string text)
{
    TStoredValue v;
    v.Type = vaString;
    v.Text = std::move(text);
    return v;
}

TStoredValue TStoredValue::OfIdent(std::string ident)
{
    TStoredValue v;
    v.Type = vaIdent;
    v.Text = std::move(ident);
    return v;
}

TStoredValue TStoredValue::OfSet(std::vector<std::string> elements)
{
    TStoredValue v;
    v.Type = vaSet;
    v.Elements = std::move(elements);
    return v;
}

TStoredValue TStoredValue::OfList(std::vector<TStoredValue> items)
{
    TStoredValue v;
    v.Type = vaList;
    v.Items = std::move(items);
    return v;
}

TStoredValue TStoredValue::OfCollection(std::vector<TStoredValue> items)
{
    TStoredValue v;
    v.Type = vaCollection;
    v.Items = std::move(items);
    return v;
}

// Name i belongs to value i, so the two lists should have the same length; ToString stops at the
// end of the shorter one.
TStoredValue TStoredValue::OfItem(std::vector<std::string> names, std::vector<TStoredValue> values)
{
    TStoredValue v;
    v.Type = vaItem;
    v.Elements = std::move(names);
    v.Items = std::move(values);
    return v;
}

namespace {

std::string QuoteString(const std::string& text)
{
    if (text.empty())
        return "''";
    std::string out;
    // True while a quoted part is open. Control characters must stand outside the quotes, so the
    // text a, carriage return, 5 becomes 'a'#13'5'; the reopened quote also keeps the 5 from being
    // read as part of the code.
    bool open = false;
    for (char c : text) {
        // The cast keeps UTF-8 bytes of 128 and above from counting as control characters; they
        // are copied unchanged inside the quotes.
        if (static_cast<unsigned char>(c) < 32) {
            if (open)
                out += '\'';
            open = false;
            out += '#' + std::to_string(static_cast<unsigned char>(c));
            continue;
        }
        if (!open)
            out += '\'';
        open = true;
        out += c;
        // The quote itself was added just above, so this second one completes the doubled form
        // that the lexer turns back into one.
        if (c == '\'')
            out += '\'';
    }
    if (open)
        out += '\'';
    return out;
}

// Shortest text that reads back to the same value, always with a '.' or an exponent so
// that it reads back as a float. A value that is a double (what properties hold) is
// written as that double's shortest text.
std::string FloatText(long double value)
{
    char buffer[64];
    const double asDouble = static_cast<double>(value);
    // Where long double is wider than double, writing 0.1 as a long double would add the digits
    // needed to tell it from its closer neighbours. The comparison picks the short form whenever
    // nothing is lost by it.
    const auto [end, ec] = static_cast<long double>(asDouble) == value
                               ? std::to_chars(buffer, buffer + sizeof buffer, asDouble)
                               : std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, ec == std::errc{} ? end : buffer);
    // 8 is printed as "8" and becomes "8.0", while "1e+30" stays as it is. The 'n' in the search
    // set catches nan and inf, which take no fraction.
    if (text.find_first_of(".eEn") == std::string::npos)
        text += ".0";
    return text;
}

}  // namespace

std::string TStoredValue::ToString() const
{
    switch (Type) {
    case vaInteger: return std::to_string(Integer);
    case vaFloat: return FloatText(Float);
    case vaString: return QuoteString(Text);
    case vaIdent: return Text;
    case vaSet: {
        std::string out = "[";
        for (std::size_t i = 0; i < Elements.size(); ++i)
            out += (i ? ", " : "") + Elements[i];
        return out + "]";
    }
    // Each item brings its own leading blank, so an empty list comes out as "( )".
    case vaList: {
        std::string out = "(";
        for (const TStoredValue& item : Items)
            out.append(" ").append(item.ToString());
        return out + " )";
    }
    case vaCollection: {
        std::string out = "<";
        for (const TStoredValue& item : Items)
            out.append(" ").append(item.ToString());
        return out + " >";
    }
    // This form reads back only inside a collection: alone, "item" would be parsed as an
    // identifier and the rest refused.
    case vaItem: {
        std::string out = "item";
        for (std::size_t i = 0; i < Elements.size() && i < Items.size(); ++i)
            out.append(" ").append(Elements[i]).append(" = ").append(Items[i].ToString());
        return out + " end";
    }
    }
    // Reached only if Type holds a value outside the enumeration.
    return {};
}

std::string ShortForMessage(std::string_view text)
{
    constexpr std::size_t longest = 64, kept = 60;
    if (text.size() <= longest)
        return std::string(text);
    // If the byte at the cut continues a character, the cut moves back to that character's first
    // byte and drops it whole. With a three-byte character at 58 to 60, the cut goes from 60 to
    // 58. Reading text[cut] stays in range because the text is longer than 64 bytes here.
    std::size_t cut = kept;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)  // a continuation byte
        --cut;
    return std::string(text.substr(0, cut)) + "...";
}

std::string DescribeToken(const TToken& token)
{
    switch (token.Kind) {
    case tkEnd: return "end of text";
    case tkIdent:
    case tkSymbol: return std::string("'").append(ShortForMessage(token.Text)).append("'");
    case tkInteger: return std::to_string(token.Integer);
    case tkFloat: return "a number";
    case tkString: return "a string";
    }
    return {};
}

void TStoredLexer::Fail(const std::string& what) const { throw EStoredSyntax(FLine, what); }

// The only place where FLine grows. No token contains a line feed, so the line reached at a
// token's end is also the one it started on. A CR LF pair counts once, by its line feed.
void TStoredLexer::SkipBlanks()
{
    while (FPos < FText.size()) {
        const char c = FText[FPos];
        if (c == '\n')
            ++FLine;
        else if (c != ' ' && c != '\t' && c != '\r')
            return;
        ++FPos;
    }
}

TToken TStoredLexer::Next()
{
    SkipBlanks();
    // The position stays at the end, so further calls keep returning tkEnd.
    if (FPos >= FText.size())
        return {tkEnd, FLine, {}, 0, 0, 0};
    const char c = FText[FPos];
    if (IsLetter(c))
        return Ident();
    // A minus sign counts only when a digit or '$' follows directly. It is not among the symbols
    // below, so "- 3" fails as an unexpected character.
    if (IsDigit(c) || c == '$' ||
        (c == '-' && FPos + 1 < FText.size() && (IsDigit(FText[FPos + 1]) || FText[FPos + 1] == '$')))
        return Number();
    if (c == '\'' || c == '#')
        return String();
    static const std::string_view symbols = "=:[](),+<>{}";
    if (symbols.find(c) != std::string_view::npos) {
        ++FPos;
        return {tkSymbol, FLine, std::string(1, c), 0, 0, 0};
    }
    Fail("unexpected character " + CharForMessage(c));
}

TToken TStoredLexer::Ident()
{
    const std::size_t start = FPos;
    while (FPos < FText.size()) {
        const char c = FText[FPos];
        if (IsLetter(c) || IsDigit(c)) {
            // A dot joins two names only when a letter follows, which makes Font.Style one token.
            // In "Font." the token ends before the dot, and the next call refuses it.
            ++FPos;
        } else if (c == '.' && FPos + 1 < FText.size() && IsLetter(FText[FPos + 1])) {
            ++FPos;
        } else {
            break;
        }
    }
    return {tkIdent, FLine, std::string(FText.substr(start, FPos - start)), 0, 0, 0};
}

// Integers: decimal or $hex, optionally negative. Floats: digits with a fraction and/or
// an exponent, optionally followed by one of the type letters s, c, d.
TToken TStoredLexer::Number()
{
    const std::size_t start = FPos;
    const bool negative = FText[FPos] == '-';
    if (negative)
        ++FPos;
    // Reading here without a bounds check relies on Next, which enters with a digit, with '$', or
    // with '-' followed by one of them.
    if (FText[FPos] == '$') {
        ++FPos;
        const std::size_t digits = FPos;
        std::uint64_t value = 0;
        while (FPos < FText.size() && IsHexDigit(FText[FPos])) {
            // If any of the top four bits is in use, multiplying by 16 would push it out of the 64
            // bits.
            if (value >> 60)
                Fail("number out of range");
            value = value * 16 + DigitValue(FText[FPos]);
            ++FPos;
        }
        if (FPos == digits)
            Fail("expected hexadecimal digits after '$'");
        // Values from $8000000000000000 up are refused, not wrapped to negative ones, and the
        // negation below can then never overflow. The lowest 64-bit integer can therefore be
        // written in decimal but not in hexadecimal.
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            Fail("number out of range");
        const auto signedValue = static_cast<std::int64_t>(value);
        return {tkInteger, FLine, {}, negative ? -signedValue : signedValue, 0, 0};
    }
    while (FPos < FText.size() && IsDigit(FText[FPos]))
        ++FPos;
    bool isFloat = false;
    // The dot is taken only with a digit after it; "8." stops in front of the dot and is refused
    // as malformed further down.
    if (FPos + 1 < FText.size() && FText[FPos] == '.' && IsDigit(FText[FPos + 1])) {
        isFloat = true;
        ++FPos;
        while (FPos < FText.size() && IsDigit(FText[FPos]))
            ++FPos;
    }
    if (FPos < FText.size() && (FText[FPos] == 'e' || FText[FPos] == 'E')) {
        // Looks ahead without moving FPos, so an exponent without digits, as in "1e+", leaves the
        // 'e' in place for the malformed check.
        std::size_t p = FPos + 1;
        if (p < FText.size() && (FText[p] == '+' || FText[p] == '-'))
            ++p;
        if (p < FText.size() && IsDigit(FText[p])) {
            isFloat = true;
            FPos = p;
            while (FPos < FText.size() && IsDigit(FText[FPos]))
                ++FPos;
        }
    }
    // Copied before the type letter is skipped, since from_chars must see the bare number and end
    // exactly at its last character.
    const std::string text(FText.substr(start, FPos - start));
    // The letter counts as a type only if the word ends there: "12s" is the float 12, while "12sx"
    // is malformed.
    if (FPos < FText.size() && (FText[FPos] == 's' || FText[FPos] == 'c' || FText[FPos] == 'd') &&
        !(FPos + 1 < FText.size() && (IsLetter(FText[FPos + 1]) || IsDigit(FText[FPos + 1])))) {
        isFloat = true;
        ++FPos;
    }
    // The message includes the offending character, so "12abc" is reported as '12a'.
    if (FPos < FText.size() && (IsLetter(FText[FPos]) || FText[FPos] == '.'))
        Fail("malformed number '" + ShortForMessage(FText.substr(start, FPos + 1 - start)) + "'");
    if (!isFloat) {
        std::int64_t value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec == std::errc{} && end == text.data() + text.size())
            return {tkInteger, FLine, {}, value, 0, 0};
        // Digits beyond 64 bits are still a number: a float, which a Double takes.
    }
    const char* first = text.data();
    const char* last = text.data() + text.size();
    long double value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc{} || end != last)
        Fail("number out of range");
    double nearest = 0;
    // On a range error from_chars leaves nearest untouched, so without the fallback below it would
    // stay 0.
    const auto [nearestEnd, nearestEc] = std::from_chars(first, last, nearest);
    if (nearestEc != std::errc{} || nearestEnd != last)  // beyond a double's range
        nearest = static_cast<double>(value);
    return {tkFloat, FLine, {}, 0, value, nearest};
}

// Quoted parts ('' stands for one quote) and #nnn / #$hh character codes, adjacent to
// each other, make one string; a quoted part ends on its line.
TToken TStoredLexer::String()
{
    TToken token{tkString, FLine, {}, 0, 0, 0};
    // Parts must touch: a blank ends the token, which is how ( 'a' 'b' ) holds two strings.
    // 'a'#13'b' is one string of three characters.
    while (FPos < FText.size()) {
        const char c = FText[FPos];
        if (c == '\'') {
            ++FPos;
            for (;;) {
                if (FPos >= FText.size() || FText[FPos] == '\n' || FText[FPos] == '\r')
                    Fail("unterminated string");
                if (FText[FPos] == '\'') {
                    // A doubled quote is looked for before the closing one. In '''' the first
                    // quote opens, the middle two give one quote and the last one closes.
                    if (FPos + 1 < FText.size() && FText[FPos + 1] == '\'') {
                        token.Text += '\'';
                        FPos += 2;
                        continue;
                    }
                    ++FPos;
                    break;
                }
                token.Text += FText[FPos++];
            }
        } else if (c == '#') {
            ++FPos;
            const bool hex = FPos < FText.size() && FText[FPos] == '$';
            if (hex)
                ++FPos;
            const std::size_t digits = FPos;
            std::uint32_t code = 0;
            while (FPos < FText.size() && (hex ? IsHexDigit(FText[FPos]) : IsDigit(FText[FPos]))) {
                code = code * (hex ? 16 : 10) + DigitValue(FText[FPos]);
                // Checking after each digit keeps the product in range: code is at most 0x10FFFF
                // before a step, so at most 0x10FFFFFF after it, which fits in 32 bits.
                if (code > 0x10FFFF)
                    Fail("character code out of range");
                ++FPos;
            }
            if (FPos == digits)
                Fail("expected a character code after '#'");
            // Surrogates have no UTF-8 form of their own, so a character written as two surrogate
            // codes is refused, not joined.
            if (code >= 0xD800 && code <= 0xDFFF)
                Fail("character code out of range");
            // Codes are Unicode code points, not bytes: #233 adds two bytes to the text.
            AppendUtf8(token.Text, code);
        } else {
            break;
        }
    }
    return token;
}

namespace {

bool IsStructureWord(const std::string& word)
{
    // Only the word is lowered, so a keyword must be passed in lower case. The size test comes
    // first because std::equal would otherwise read past a shorter keyword.
    const auto same = [&](std::string_view keyword) {
        return word.size() == keyword.size() &&
               std::equal(word.begin(), word.end(), keyword.begin(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    };
    return same("object") || same("end") || same("inherited") || same("inline");
}

// Declared ahead because lists and collections call back into it for their items.
TStoredValue ParseValue(TStoredLexer& lexer, TToken first, TToken& next, int depth);

TStoredValue ParseString(TStoredLexer& lexer, TToken first, TToken& next)
{
    std::string text = first.Text;
    next = lexer.Next();
    // Blanks between tokens include line ends, so a long string can go on after a '+' on the next
    // line. 'x' + 'y' gives xy.
    while (next.Kind == tkSymbol && next.Text == "+") {
        const TToken part = lexer.Next();
        if (part.Kind != tkString)
            throw EStoredSyntax(part.Line, "expected a string after '+', found " + DescribeToken(part));
        text += part.Text;
        next = lexer.Next();
    }
    return TStoredValue::OfString(std::move(text));
}

TStoredValue ParseSet(TStoredLexer& lexer, TToken& next)
{
    std::vector<std::string> elements;
    TToken t = lexer.Next();
    // The empty set is settled before the loop, where an element must come first; "[a, ]" is
    // therefore an error. Repeated elements are kept, in the order written.
    if (t.Kind == tkSymbol && t.Text == "]") {
        next = lexer.Next();
        return TStoredValue::OfSet({});
    }
    for (;;) {
        if (t.Kind != tkIdent)
            throw EStoredSyntax(t.Line, "expected a set element, found " + DescribeToken(t));
        elements.push_back(t.Text);
        t = lexer.Next();
        if (t.Kind == tkSymbol && t.Text == "]")
            break;
        if (!(t.Kind == tkSymbol && t.Text == ","))
            throw EStoredSyntax(t.Line, "expected ',' or ']' in a set, found " + DescribeToken(t));
        t = lexer.Next();
    }
    next = lexer.Next();
    return TStoredValue::OfSet(std::move(elements));
}

TStoredValue ParseList(TStoredLexer& lexer, TToken& next, int depth)
{
    // The outermost value has depth 0, so 32 levels are accepted and the 33rd is refused. Lists
    // and collections count towards the same limit.
    if (depth >= MaxListDepth)
        throw EStoredSyntax(lexer.Line(), "lists nested too deeply");
    std::vector<TStoredValue> items;
    TToken t = lexer.Next();
    while (!(t.Kind == tkSymbol && t.Text == ")")) {
        if (t.Kind == tkEnd)
            throw EStoredSyntax(t.Line, "expected ')' to close the list");
        // t serves as both first token and output. That works because ParseValue takes its first
        // token by value, so overwriting t leaves the copy intact. Items need no separator, and a
        // comma is refused as not being a value.
        items.push_back(ParseValue(lexer, t, t, depth + 1));
    }
    next = lexer.Next();
    return TStoredValue::OfList(std::move(items));
}

// As above, word must be given in lower case.
bool IsWord(const TToken& t, std::string_view word)
{
    return t.Kind == tkIdent && t.Text.size() == word.size() &&
           std::equal(t.Text.begin(), t.Text.end(), word.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// < item Name = value ... end ... >: the items of a collection, each a run of properties.
TStoredValue ParseCollection(TStoredLexer& lexer, TToken& next, int depth)
{
    if (depth >= MaxListDepth)
        throw EStoredSyntax(lexer.Line(), "lists nested too deeply");
    std::vector<TStoredValue> items;
    TToken t = lexer.Next();
    while (!(t.Kind == tkSymbol && t.Text == ">")) {
        if (!IsWord(t, "item"))
            throw EStoredSyntax(t.Line, "expected 'item' or '>' in a collection, found " + DescribeToken(t));
        std::vector<std::string> names;
        std::vector<TStoredValue> values;
        t = lexer.Next();
        while (!IsWord(t, "end")) {
            // A structure word here means that the item's 'end' is missing. The end of the text is
            // not an identifier either, so the loop cannot run past it.
            if (t.Kind != tkIdent || IsStructureWord(t.Text))
                throw EStoredSyntax(t.Line, "expected a property name or 'end' in a collection item, found " +
                                                DescribeToken(t));
            names.push_back(t.Text);
            const TToken equals = lexer.Next();
            if (!(equals.Kind == tkSymbol && equals.Text == "="))
                throw EStoredSyntax(equals.Line, "expected '=' after property name");
            // Leaves the token after the value in t, which the loop then tests as the next
            // property name or 'end'. For "Size = 8 end", t becomes 'end' and the item closes.
            values.push_back(ParseValue(lexer, lexer.Next(), t, depth + 1));
        }
        items.push_back(TStoredValue::OfItem(std::move(names), std::move(values)));
        t = lexer.Next();
    }
    next = lexer.Next();
    return TStoredValue::OfCollection(std::move(items));
}

TStoredValue ParseValue(TStoredLexer& lexer, TToken first, TToken& next, int depth)
{
    switch (first.Kind) {
    case tkInteger: next = lexer.Next(); return TStoredValue::OfInteger(first.Integer);
    case tkFloat: next = lexer.Next(); return TStoredValue::OfFloat(first.Float, first.Double);
    case tkIdent:
        // The words that structure a description are never values: "X =" then "end"
        // is a missing value.
        if (IsStructureWord(first.Text))
            break;
        next = lexer.Next();
        return TStoredValue::OfIdent(first.Text);
    case tkString: return ParseString(lexer, first, next);
    // An opening bracket picks the parser; other symbols, such as a stray ')' or ',', fall through
    // to the error at the bottom.
    case tkSymbol:
        if (first.Text == "[")
            return ParseSet(lexer, next);
        if (first.Text == "(")
            return ParseList(lexer, next, depth);
        // The lexer accepts braces as symbols, which lets binary data get a message of its own
        // here.
        if (first.Text == "{")
            throw EStoredSyntax(first.Line, "binary data is not supported");
        if (first.Text == "<")
            return ParseCollection(lexer, next, depth);
        break;
    case tkEnd: break;
    }
    throw EStoredSyntax(first.Line, "expected a value, found " + DescribeToken(first));
}

}  // namespace

TStoredValue ParseValueTokens(TStoredLexer& lexer, TToken first, TToken& next)
{
    return ParseValue(lexer, std::move(first), next, 0);
}

TStoredValue ParseStoredValue(std::string_view text)
{
    // Empty or blank text yields tkEnd as the first token and fails with "expected a value, found
    // end of text".
    TStoredLexer lexer(text);
    TToken next;
    TStoredValue value = ParseValueTokens(lexer, lexer.Next(), next);
    // Without this test "1 2" would pass as 1; it throws "unexpected 2 after the value" instead.
    if (next.Kind != tkEnd)
        throw EStoredSyntax(next.Line, "unexpected " + DescribeToken(next) + " after the value");
    return value;
}

}  // namespace torvane
