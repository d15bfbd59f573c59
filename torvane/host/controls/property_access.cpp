/*
 * Reads and writes published properties by dotted path, with values given either parsed or as
 * text. Each route goes through Resolve, which finds the last property of the path and the object
 * that holds it. Writing then passes through WriteValue, which turns a refused value into an
 * EPropertyError that names the property and quotes the value.
 */
#include "torvane/host/controls/property_access.h"

#include <string>

#include "torvane/host/controls/class_registry.h"
#include "torvane/host/controls/property_errors.h"

namespace torvane {

namespace {

// Self is the object that holds the last property, not the one the path started from.
struct TResolved {
    const TPropInfo* Info = nullptr;
    void* Self = nullptr;
};

// Walks the dotted path through class-typed properties to the last one. A string list
// also answers to Name.Strings, the way lists are stored.
TResolved Resolve(TPublishedObject object, const std::string& path)
{
    const std::string& top = object.Class->Name();
    // The message names the starting class and the whole path, even when a later part of the path
    // is the one that fails.
    const auto missing = [&] { return EPropertyError(top + " has no property '" + ShortForMessage(path) + "'"); };
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = path.find('.', start);
        const std::string name = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        void* self = object.Object;
        const TPropInfo* info = object.Class->FindProperty(name, self);
        if (!info)
            throw missing();
        // For "Font.Size" the first round finds Font, moves object to the font and start to 5; the
        // second finds no further dot and returns Size.
        if (dot == std::string::npos)
            return {info, self};
        const std::string rest = path.substr(dot + 1);
        // Tested before the class check, since a list isn't of kind pkClass and would be reported
        // as missing.
        if (info->Kind == pkStrings && SameText(rest, "Strings"))
            return {info, self};
        if (info->Kind != pkClass)
            throw missing();
        object = info->SubObject(self);
        start = dot + 1;
    }
}

std::string FullName(TPublishedObject object, const std::string& path)
{
    return object.Class->Name() + "." + ShortForMessage(path);
}

// `shown` is the value in the stored syntax as the writer gave it; the message quotes it
// unless it is a quoted string already.
EPropertyError InvalidValue(TPublishedObject object, const std::string& path, const std::string& shown,
                            const std::string& detail)
{
    const std::string shortShown = ShortForMessage(shown);
    const std::string quoted = !shown.empty() && shown[0] == '\'' ? shortShown : "'" + shortShown + "'";
    return EPropertyError("Invalid value for " + FullName(object, path) + ": " + quoted +
                          (detail.empty() ? "" : " (" + ShortForMessage(detail) + ")"));
}

void WriteValue(TPublishedObject object, const std::string& path, const TStoredValue& value,
                const TWriteContext& context, const std::string& shown)
{
    const TResolved r = Resolve(object, path);
    const auto invalid = [&](const std::string& detail) { return InvalidValue(object, path, shown, detail); };
    // A property without a Write function, such as Font, can't be assigned as a whole.
    if (!r.Info->Write)
        throw invalid("an object is written through its own properties");
    // Only EInvalidValue is reworded here; other exceptions leave unchanged. Caption=Hello gets
    // the hint about quotes just when the writer gave no reason of its own.
    try {
        r.Info->Write(r.Self, value, context);
    } catch (const EInvalidValue& e) {
        // A bare word where a string belongs is most likely a string without its quotes.
        if (e.Message().empty() && r.Info->Kind == pkString && value.Type == vaIdent)
            throw invalid("strings are quoted: " + path + "=" + TStoredValue::OfString(value.Text).ToString());
        throw invalid(e.Message());
    }
}

// Text of nothing but blanks gives an empty string; past that test the second search is sure to
// find a character.
std::string Trimmed(const std::string& s)
{
    const std::size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

void SetPropertyValue(TPublishedObject object, const std::string& path, const TStoredValue& value,
                      const TWriteContext& context)
{
    WriteValue(object, path, value, context, value.ToString());
}

void SetPropertyValue(TObject& object, const std::string& path, const TStoredValue& value, const TWriteContext& context)
{
    SetPropertyValue(PublishedObject(object), path, value, context);
}

void SetPropertyText(TObject& object, const std::string& path, const std::string& valueText,
                     const TWriteContext& context)
{
    const TPublishedObject published = PublishedObject(object);
    // The result is dropped, as WriteValue resolves the path again.
    Resolve(published, path);  // an unknown name is reported before a bad value
    TStoredValue value;
    try {
        value = ParseStoredValue(valueText);
    } catch (const EStoredSyntax& e) {
        throw InvalidValue(published, path, Trimmed(valueText), e.What());
    }
    WriteValue(published, path, value, context, Trimmed(valueText));
}

TStoredValue GetPropertyValue(TPublishedObject object, const std::string& path)
{
    const TResolved r = Resolve(object, path);
    // An object has no value to read, so its class name stands for it: Font reads as TFont.
    if (!r.Info->Read)
        return TStoredValue::OfIdent(r.Info->SubObject(r.Self).Class->Name());
    return r.Info->Read(r.Self);
}

TStoredValue GetPropertyValue(TObject& object, const std::string& path)
{
    return GetPropertyValue(PublishedObject(object), path);
}

std::string GetPropertyText(TObject& object, const std::string& path)
{
    return GetPropertyValue(object, path).ToString();
}

void ApplyPropertyAssignment(TObject& object, const std::string& assignment, const TWriteContext& context)
{
    // The first equals sign splits, so Caption='a=b' keeps the second one in the value.
    const std::size_t eq = assignment.find('=');
    if (eq == std::string::npos)
        throw EPropertyError("Expected Name=Value, got '" + ShortForMessage(assignment) + "'");
    SetPropertyText(object, Trimmed(assignment.substr(0, eq)), assignment.substr(eq + 1), context);
}

}  // namespace torvane
