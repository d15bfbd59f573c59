/*
 * Keeps one shared registry of published classes and enumerations, and uses it to write and read
 * the properties of objects by dotted name. Registration fills the registry; lookups by name or
 * C++ type first publish the host classes. A write from text finds the object's published class,
 * resolves the path, parses the text and hands the stored value to the property's Write function.
 * The value conversions further down raise EInvalidValue, which the write path turns into an
 * EPropertyError naming class, path and value. Reads resolve the path the same way. A class and
 * its ancestors must be published before inherited properties can be found.
 */
#include "torvane/host/controls/published.h"

#include <cmath>
#include <charconv>
#include <map>
#include <unordered_map>

#include "torvane/host/controls/host_publishing.h"

namespace torvane {

namespace {

// Folds byte by byte for use as a map key. The cast to unsigned char is needed because
// std::tolower is undefined for negative char values, which bytes above 127 can be.
std::string Lower(const std::string& s)
{
    std::string out = s;
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Classes owns the descriptions; ByName and ByType hold plain pointers to them. The unique_ptr
// keeps each description at a fixed address when the vector grows, so those pointers, and the ones
// handed out by lookups, stay good.
struct TRegistry {
    std::vector<std::unique_ptr<TPublishedClass>> Classes;
    std::map<std::string, TPublishedClass*> ByName; // lower-case names
    std::unordered_map<std::type_index, TPublishedClass*> ByType;
    std::unordered_map<std::type_index, std::unique_ptr<TEnumInfo>> Enums;
};

// A function-local static is built on the first call, so code running during static initialisation
// can register classes whatever the order of the source files.
TRegistry& Registry()
{
    static TRegistry registry;
    return registry;
}

// The host's own classes are published on the first lookup, so that every program that
// reads descriptions finds them without a call of its own.
void EnsureHostClasses()
{
    static bool started = false;
    if (started)
        return;
    // Set before the call, so that a lookup made while the host classes are being published
    // returns at once instead of starting the publishing again.
    started = true;
    PublishHostClasses();
}

// Counts the steps up to the topmost published ancestor: 0 for a class without parent, 1 for its
// child. Raises EPropertyError through Parent() if an ancestor is named but not published.
int Depth(const TPublishedClass& cls)
{
    int depth = 0;
    for (const TPublishedClass* c = cls.Parent(); c; c = c->Parent())
        ++depth;
    return depth;
}

// Linear search without regard to case; the first match wins. The result points into the vector,
// so adding another item can invalidate it.
template <class T>
const T* FindNamed(const std::vector<T>& items, const std::string& name)
{
    for (const T& item : items)
        if (SameText(item.Name, name))
            return &item;
    return nullptr;
}

} // namespace

namespace published_detail {
TPublishedClass& Register(const std::string& name, std::type_index type)
{
    TRegistry& r = Registry();
    // The folded key makes "TMeter" and "tmeter" the same class. Both the name and the type are
    // checked before anything is stored, so a refused registration leaves the registry as it was.
    const std::string key = Lower(name);
    if (r.ByName.count(key) || r.ByType.count(type))
        throw EPropertyError("Class " + name + " is already published");
    r.Classes.push_back(std::make_unique<TPublishedClass>(name, type));
    TPublishedClass* cls = r.Classes.back().get();
    r.ByName[key] = cls;
    r.ByType[type] = cls;
    return *cls;
}
} // namespace published_detail

const TPublishedClass* TPublishedClass::Parent() const
{
    if (!FParentType)
        return nullptr;
    // The parent is looked up by type on each call, not stored as a pointer. It may therefore be
    // published after the child, as long as it is there before the first lookup that climbs to it.
    const TPublishedClass* parent = FindPublishedClass(*FParentType);
    if (!parent)
        throw EPropertyError("The parent class of " + FName + " is not published");
    return parent;
}

// Comparing addresses is enough, because the registry holds one description per class. A class
// counts as inheriting from itself.
bool TPublishedClass::InheritsFrom(const TPublishedClass& other) const
{
    for (const TPublishedClass* c = this; c; c = c->Parent())
        if (c == &other)
            return true;
    return false;
}

// Searches this class first and then recurses into the parent, so a property published again in a
// derived class hides the inherited one.
const TPropInfo* TPublishedClass::FindProperty(const std::string& name, void*& self) const
{
    if (const TPropInfo* p = FindNamed(FProperties, name))
        return p;
    const TPublishedClass* parent = Parent();
    if (!parent)
        return nullptr;
    // A base part can lie at another address than the whole object, and a void* does not adjust
    // itself, so each level converts explicitly. Working on a copy leaves the caller's `self`
    // untouched when nothing is found.
    void* up = FUpcast(self);
    const TPropInfo* p = parent->FindProperty(name, up);
    if (p)
        self = up;
    return p;
}

const TFieldInfo* TPublishedClass::FindField(const std::string& name, void*& self) const
{
    if (const TFieldInfo* f = FindNamed(FFields, name))
        return f;
    const TPublishedClass* parent = Parent();
    if (!parent)
        return nullptr;
    void* up = FUpcast(self);
    const TFieldInfo* f = parent->FindField(name, up);
    if (f)
        self = up;
    return f;
}

const TMethodInfo* TPublishedClass::FindMethod(const std::string& name, void*& self) const
{
    if (const TMethodInfo* m = FindNamed(FMethods, name))
        return m;
    const TPublishedClass* parent = Parent();
    if (!parent)
        return nullptr;
    void* up = FUpcast(self);
    const TMethodInfo* m = parent->FindMethod(name, up);
    if (m)
        self = up;
    return m;
}

// The parent's list comes first, built recursively. A property that a derived class publishes
// again appears twice, once for each class. The pointers refer to the classes' own vectors, so
// they hold only until another property is added.
std::vector<const TPropInfo*> TPublishedClass::Properties() const
{
    std::vector<const TPropInfo*> all;
    if (const TPublishedClass* parent = Parent())
        all = parent->Properties();
    for (const TPropInfo& p : FProperties)
        all.push_back(&p);
    return all;
}

TComponent& TPublishedClass::CreateInstance(TComponent& owner) const
{
    if (!FFactory)
        throw EPropertyError("Class " + FName + " cannot be created by name");
    // The owner given to the factory is the one that frees the component, so the unique_ptr must
    // let go; otherwise it would delete the object at the end of this statement and the returned
    // reference would dangle.
    return *FFactory(&owner).release();
}

std::unique_ptr<TComponent> TPublishedClass::CreateInstance() const
{
    if (!FFactory)
        throw EPropertyError("Class " + FName + " cannot be created by name");
    return FFactory(nullptr);
}

// Only this class's own properties are checked for duplicates, so a derived class may publish a
// name its parent already has.
void TPublishedClass::AddProperty(TPropInfo info)
{
    if (FindNamed(FProperties, info.Name))
        throw EPropertyError(FName + "." + info.Name + " is already published");
    FProperties.push_back(std::move(info));
}

void TPublishedClass::AddField(TFieldInfo info) { FFields.push_back(std::move(info)); }
void TPublishedClass::AddMethod(TMethodInfo info) { FMethods.push_back(std::move(info)); }

// Both are set together because the Find methods call FUpcast whenever there is a parent; calling
// an empty std::function would throw.
void TPublishedClass::SetParent(std::type_index parent, std::function<void*(void*)> upcast)
{
    FParentType = parent;
    FUpcast = std::move(upcast);
}

const TPublishedClass* FindPublishedClass(const std::string& name)
{
    EnsureHostClasses();
    const auto& byName = Registry().ByName;
    const auto it = byName.find(Lower(name));
    return it == byName.end() ? nullptr : it->second;
}

// Matches the exact type only; a base class is not tried. PublishedObject(TObject&) does that for
// unpublished subclasses.
const TPublishedClass* FindPublishedClass(std::type_index type)
{
    EnsureHostClasses();
    const auto& byType = Registry().ByType;
    const auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

// The class of the exact dynamic type when it is published, else the deepest published
// class the object belongs to (a test's subclass of TMeter is a TMeter).
TPublishedObject PublishedObject(TObject& object)
{
    // If the exact class is registered but gives no view of the object, as when no FromObject
    // function was set, the scan below still gets its chance.
    if (const TPublishedClass* exact = FindPublishedClass(typeid(object)))
        if (void* self = exact->FromObject(object))
            return {self, exact};
    TPublishedObject best;
    // Starting at -1 lets a class of depth 0 win when nothing deeper fits. At equal depth the
    // class published first is kept.
    int bestDepth = -1;
    for (const auto& cls : Registry().Classes) {
        void* self = cls->FromObject(object);
        if (!self)
            continue;
        const int depth = Depth(*cls);
        if (depth > bestDepth) {
            best = {self, cls.get()};
            bestDepth = depth;
        }
    }
    if (!best.Class)
        throw EPropertyError("Class " + object.ClassName() + " is not published");
    return best;
}

// A void* carries no dynamic type, so there is no search for a base class: `object` must already
// point to exactly the type given.
TPublishedObject PublishedObject(void* object, std::type_index type)
{
    const TPublishedClass* cls = FindPublishedClass(type);
    if (!cls)
        throw EPropertyError(std::string("Class ") + type.name() + " is not published");
    return {object, cls};
}

namespace {

// A property together with the object viewed as the class that declares it, which is the pointer
// the property's Read, Write and SubObject functions expect.
struct TResolved {
    const TPropInfo* Info = nullptr;
    void* Self = nullptr;
};

// Walks the dotted path through class-typed properties to the last one. A string list
// also answers to Name.Strings, the way lists are stored.
TResolved Resolve(TPublishedObject object, const std::string& path)
{
    // Taken before the loop replaces `object`, so the error names the outermost class and the
    // whole path, not the inner object where the search stopped.
    const std::string& top = object.Class->Name();
    const auto missing = [&] { return EPropertyError(top + " has no property '" + ShortForMessage(path) + "'"); };
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = path.find('.', start);
        const std::string name = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // Starts afresh for each part of the path, since FindProperty may move it to an ancestor's
        // view.
        void* self = object.Object;
        const TPropInfo* info = object.Class->FindProperty(name, self);
        if (!info)
            throw missing();
        if (dot == std::string::npos)
            return {info, self};
        // For "Items.Strings" the dot is at 5 and the rest is "Strings", so the list property
        // itself is returned. The whole rest must match: "Items.Strings.Foo" goes on to the error
        // below.
        const std::string rest = path.substr(dot + 1);
        if (info->Kind == pkStrings && SameText(rest, "Strings"))
            return {info, self};
        if (info->Kind != pkClass)
            throw missing();
        // Steps into the owned object. For "Font.Style" the dot is at 4, so the next round starts
        // at 5 and looks up "Style" in the class of the font object.
        object = info->SubObject(self);
        start = dot + 1;
    }
}

std::string FullName(TPublishedObject object, const std::string& path)
{
    return object.Class->Name() + "." + ShortForMessage(path);
}

} // namespace

namespace {

// `shown` is the value in the stored syntax as the writer gave it; the message quotes it
// unless it is a quoted string already.
EPropertyError InvalidValue(TPublishedObject object, const std::string& path, const std::string& shown,
                            const std::string& detail)
{
    const std::string shortShown = ShortForMessage(shown);
    // The text 'Arial' already has quotes and stays as it is, while mlFoo becomes 'mlFoo'.
    const std::string quoted = !shown.empty() && shown[0] == '\'' ? shortShown : "'" + shortShown + "'";
    return EPropertyError("Invalid value for " + FullName(object, path) + ": " + quoted +
                          (detail.empty() ? "" : " (" + ShortForMessage(detail) + ")"));
}

void WriteValue(TPublishedObject object, const std::string& path, const TStoredValue& value,
                const TWriteContext& context, const std::string& shown)
{
    const TResolved r = Resolve(object, path);
    const auto invalid = [&](const std::string& detail) { return InvalidValue(object, path, shown, detail); };
    // Checked first because calling an empty std::function would throw an error that names no
    // property.
    if (!r.Info->Write)
        throw invalid("an object is written through its own properties");
    // Only EInvalidValue is translated. Other exceptions, including an EPropertyError raised while
    // binding a handler, pass through unchanged.
    try {
        r.Info->Write(r.Self, value, context);
    } catch (const EInvalidValue& e) {
        // A bare word where a string belongs is most likely a string without its quotes.
        if (e.Message().empty() && r.Info->Kind == pkString && value.Type == vaIdent)
            throw invalid("strings are quoted: " + path + "=" + TStoredValue::OfString(value.Text).ToString());
        throw invalid(e.Message());
    }
}

// Once a first non-blank character is found, the search for the last one cannot fail. For " 5 "
// both are at index 1, giving length 1; a blank text gives an empty string.
std::string Trimmed(const std::string& s)
{
    const std::size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

void SetPropertyValue(TPublishedObject object, const std::string& path, const TStoredValue& value,
                      const TWriteContext& context)
{
    WriteValue(object, path, value, context, value.ToString());
}

void SetPropertyValue(TObject& object, const std::string& path, const TStoredValue& value,
                      const TWriteContext& context)
{
    SetPropertyValue(PublishedObject(object), path, value, context);
}

void SetPropertyText(TObject& object, const std::string& path, const std::string& valueText,
                     const TWriteContext& context)
{
    const TPublishedObject published = PublishedObject(object);
    Resolve(published, path); // an unknown name is reported before a bad value
    TStoredValue value;
    try {
        value = ParseStoredValue(valueText);
    } catch (const EStoredSyntax& e) {
        throw InvalidValue(published, path, Trimmed(valueText), e.What());
    }
    // Passes the text as written, not the parsed value turned back into text, so that an error
    // quotes what the user typed.
    WriteValue(published, path, value, context, Trimmed(valueText));
}

TStoredValue GetPropertyValue(TPublishedObject object, const std::string& path)
{
    const TResolved r = Resolve(object, path);
    // A property without a Read function must have SubObject; it reads as the class name of the
    // object it holds.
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
    // Splits at the first '=' only, so a value may contain more of them: Caption='a=b' splits at
    // index 7 and leaves 'a=b' as the value.
    const std::size_t eq = assignment.find('=');
    if (eq == std::string::npos)
        throw EPropertyError("Expected Name=Value, got '" + ShortForMessage(assignment) + "'");
    SetPropertyText(object, Trimmed(assignment.substr(0, eq)), assignment.substr(eq + 1), context);
}

void PublishEnumInfo(std::type_index type, TEnumInfo info)
{
    auto& enums = Registry().Enums;
    if (enums.count(type))
        throw EPropertyError("Enumeration " + info.TypeName + " is already published");
    enums[type] = std::make_unique<TEnumInfo>(std::move(info));
}

const TEnumInfo& EnumInfoOf(std::type_index type)
{
    EnsureHostClasses();
    const auto& enums = Registry().Enums;
    const auto it = enums.find(type);
    if (it == enums.end())
        throw EPropertyError(std::string("Enumeration ") + type.name() + " is not published");
    return *it->second;
}

// The ordinal is the position in Names, so an enumeration must be published with its names in
// order from 0, without gaps. With "mlCirc90", "mlCirc120" the second gives 1. Unlike ValueToEnum,
// an unknown name raises EConvertError.
int EnumOrdinal(std::type_index type, const std::string& name)
{
    const TEnumInfo& info = EnumInfoOf(type);
    for (std::size_t i = 0; i < info.Names.size(); ++i)
        if (SameText(info.Names[i], name))
            return static_cast<int>(i);
    throw EConvertError("'" + ShortForMessage(name) + "' is not a valid " + info.TypeName + " value");
}

// On failure `value` is left as it was, so callers must look at the result.
bool IdentToInt(TIdentMap map, const std::string& ident, std::int64_t& value)
{
    for (const TIdentMapEntry& e : map)
        if (SameText(e.Name, ident)) {
            value = e.Value;
            return true;
        }
    return false;
}

// When several names share a value, the first in the map is returned.
const char* IntToIdent(TIdentMap map, std::int64_t value)
{
    for (const TIdentMapEntry& e : map)
        if (e.Value == value)
            return e.Name;
    return nullptr;
}

namespace {

// Digits too many for 64 bits are read as a float; for an integer they are out of range.
[[noreturn]] void RefuseNonInteger(const TStoredValue& v)
{
    // The largest signed 64-bit integer. 1e30 is reported as out of range, while 2.5 gets an empty
    // detail, which leaves just the plain "Invalid value" message.
    constexpr long double largest = 9223372036854775807.0L;
    if (v.Type == vaFloat && (v.Float > largest || v.Float < -largest))
        throw EInvalidValue("out of range");
    throw EInvalidValue("");
}

} // namespace

// Floats are refused, not rounded, even whole ones. 3000000000 fits the stored 64-bit integer but
// exceeds 2147483647, so it is out of range.
int ValueToInteger(const TStoredValue& v)
{
    if (v.Type != vaInteger)
        RefuseNonInteger(v);
    if (v.Integer < INT32_MIN || v.Integer > INT32_MAX)
        throw EInvalidValue("out of range");
    return static_cast<int>(v.Integer);
}

double ValueToDouble(const TStoredValue& v)
{
    // Whole numbers are accepted for a float property, so 5 need not be written as 5.0.
    if (v.Type == vaInteger)
        return static_cast<double>(v.Integer);
    if (v.Type != vaFloat)
        throw EInvalidValue("");
    if (!std::isfinite(v.Double))
        throw EInvalidValue("out of range");
    return v.Double;
}

bool ValueToBoolean(const TStoredValue& v)
{
    if (v.Type == vaIdent && SameText(v.Text, "True"))
        return true;
    if (v.Type == vaIdent && SameText(v.Text, "False"))
        return false;
    throw EInvalidValue("");
}

std::string ValueToString(const TStoredValue& v)
{
    if (v.Type != vaString)
        throw EInvalidValue("");
    return v.Text;
}

// The limits apply to plain numbers only; a value that comes from a name in the map is returned
// without a range check.
std::int64_t ValueToIdentInt(const TStoredValue& v, TIdentMap map, std::int64_t minValue, std::int64_t maxValue)
{
    std::int64_t value = 0;
    if (v.Type == vaIdent) {
        if (!IdentToInt(map, v.Text, value))
            throw EInvalidValue("");
        return value;
    }
    if (v.Type != vaInteger)
        RefuseNonInteger(v);
    if (v.Integer < minValue || v.Integer > maxValue)
        throw EInvalidValue("out of range");
    return v.Integer;
}

int ValueToEnum(const TStoredValue& v, const TEnumInfo& info)
{
    if (v.Type == vaIdent)
        for (std::size_t i = 0; i < info.Names.size(); ++i)
            if (SameText(info.Names[i], v.Text))
                return static_cast<int>(i);
    throw EInvalidValue("");
}

// Bit i stands for the name at position i: elements at positions 0 and 2 give 1 + 4 = 5. An empty
// set gives 0 and a repeated element changes nothing. Positions must stay below 32, as a larger
// shift is undefined.
std::uint32_t ValueToSetBits(const TStoredValue& v, const TEnumInfo& info)
{
    if (v.Type != vaSet)
        throw EInvalidValue("");
    std::uint32_t bits = 0;
    for (const std::string& element : v.Elements) {
        bool found = false;
        for (std::size_t i = 0; i < info.Names.size() && !found; ++i)
            if (SameText(info.Names[i], element)) {
                bits |= std::uint32_t{1} << i;
                found = true;
            }
        if (!found)
            throw EInvalidValue("'" + ShortForMessage(element) + "' is not a " + info.TypeName + " value");
    }
    return bits;
}

std::vector<std::string> ValueToStrings(const TStoredValue& v)
{
    if (v.Type != vaList)
        throw EInvalidValue("");
    std::vector<std::string> strings;
    for (const TStoredValue& item : v.Items) {
        if (item.Type != vaString)
            throw EInvalidValue("a string list holds strings only");
        strings.push_back(item.Text);
    }
    return strings;
}

// Prefers the name, so that the stored text stays readable; ValueToIdentInt accepts both forms
// back.
TStoredValue IdentIntToValue(std::int64_t value, TIdentMap map)
{
    if (const char* name = IntToIdent(map, value))
        return TStoredValue::OfIdent(name);
    return TStoredValue::OfInteger(value);
}

TStoredValue DoubleToValue(double value) { return TStoredValue::OfFloat(value); }

// Elements come out in the order of the names, whatever order they were written in. Bits beyond
// the last name are dropped.
TStoredValue SetBitsToValue(std::uint32_t bits, const TEnumInfo& info)
{
    std::vector<std::string> elements;
    for (std::size_t i = 0; i < info.Names.size(); ++i)
        if ((bits >> i) & 1u)
            elements.push_back(info.Names[i]);
    return TStoredValue::OfSet(std::move(elements));
}

TStoredValue StringsToValue(const std::vector<std::string>& strings)
{
    std::vector<TStoredValue> items;
    for (const std::string& s : strings)
        items.push_back(TStoredValue::OfString(s));
    return TStoredValue::OfList(std::move(items));
}

// Called with a default context, Root is null and no handler can be bound. The EInvalidValue
// errors here carry a detail that WriteValue puts in brackets after the property and value.
std::any BindHandler(const TWriteContext& context, const std::string& name, std::type_index signature)
{
    if (!context.Root)
        throw EInvalidValue("no form to find handler '" + ShortForMessage(name) + "' on");
    const TPublishedObject root = PublishedObject(*context.Root);
    void* self = root.Object;
    const TMethodInfo* method = root.Class->FindMethod(name, self);
    if (!method)
        throw EInvalidValue(root.Class->Name() + " has no published method '" + ShortForMessage(name) + "'");
    // The caller gets a std::any, which can only be unpacked as the exact type it holds, so a
    // method of another signature is refused here with a readable message.
    if (method->Signature != signature)
        throw EInvalidValue("method '" + ShortForMessage(name) + "' of " + root.Class->Name() +
                            " has another parameter list");
    // FindMethod has moved `self` to the class that declares the method, which is the view Bind
    // needs.
    return method->Bind(self);
}

}  // namespace torvane
