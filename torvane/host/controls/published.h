#pragma once
#pragma GCC visibility push(default)
#include <any>
#include <climits>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "torvane/host/controls/classes.h"
#include "torvane/host/controls/stored_value.h"
#include "torvane/host/graphics/color.h"

namespace torvane {

// The published-property registry: for each published class its properties (name, type,
// setter, getter), the parent class whose properties it inherits, and, where it applies,
// a factory, published fields (child components by name) and published methods (event
// handlers by name). Stored descriptions and command lines write properties through it.
//
// A class publishes itself once, with one line per property, before it is used by name:
//
//   PublishEnum<TMeterLayout>("TMeterLayout", {"mlCirc90", "mlCirc120", ...});
//   PublishClass<TMeter, TGraphicControl>("TMeter")
//       .Int("AnchorSize", &TMeter::AnchorSize, &TMeter::SetAnchorSize)
//       .Enum("MeterLayout", &TMeter::MeterLayout, &TMeter::SetMeterLayout)
//       .Object("NeedleLayout", [](TMeter& m) -> TNeedleLayout& { return m.NeedleLayout(); })
//       .Event("OnMouseMoveInMeter", &TMeter::OnMouseMoveInMeter);
//
// Publishing the same class name twice raises EPropertyError, so a layer publishes its
// classes from one function guarded to run once. The host's own classes (TControl,
// TGraphicControl, TWinControl, TFont, ...) are published on the first use of the registry.
// Names of classes, properties, enumeration values, fields and methods compare without
// regard to case.

// A property that does not exist or a value it does not take; the message names both.
class EPropertyError : public Exception {
public:
    using Exception::Exception;  // an error with that message
};

// Raised by a value conversion; turned into an EPropertyError naming the property.
class EInvalidValue : public Exception {
public:
    using Exception::Exception;  // an error with that message
};

// The kind of value a published property holds.
enum TPropKind : std::uint8_t { pkInteger, pkFloat, pkBoolean, pkString, pkEnum, pkSet, pkStrings, pkClass, pkEvent };

class TPublishedClass;

// An object seen through a published class: Object points to it as that class's type.
struct TPublishedObject {
    void* Object = nullptr;                   // the object, as the class's type
    const TPublishedClass* Class = nullptr;   // its published class
};

// What a write of an event needs: the root object (the form) whose published methods
// handlers are bound to by name.
struct TWriteContext {
    TObject* Root = nullptr;  // the object whose published methods handle events
};

// A published property: its name, type and how to write and read it.
struct TPropInfo {
    std::string Name;  // as written in a description
    std::string TypeName; // "Integer", "Double", "Boolean", "String", "TColor", an enumeration...
    TPropKind Kind = pkInteger;  // what kind of value it holds
    // Writes a stored value through the property's setter.
    std::function<void(void* self, const TStoredValue& value, const TWriteContext& context)> Write;
    // Reads the property's value through its getter.
    std::function<TStoredValue(void* self)> Read;
    // Class-typed properties: the owned object, which has its own published class.
    std::function<TPublishedObject(void* self)> SubObject;
};

// A published field: where a description's component of that name is stored.
struct TFieldInfo {
    std::string Name;      // the component's name
    std::string TypeName;  // the component class the field holds
    // Stores the component (nullptr clears); false when it is not of the field's type.
    std::function<bool(void* self, TComponent* component)> Assign;
};

// A published method that a description binds events to by name.
struct TMethodInfo {
    std::string Name;  // the handler's name
    std::type_index Signature = typeid(void); // the std::function type it binds to
    std::function<std::any(void* self)> Bind;  // a std::function of that type
};

// The names of an enumeration's values, in ordinal order.
struct TEnumInfo {
    std::string TypeName;             // the enumeration's name
    std::vector<std::string> Names;   // the value names, by ordinal
};

// A table of named integers (colour names, cursor names, charset names).
struct TIdentMapEntry {
    std::int64_t Value;  // the number
    const char* Name;    // its name
};
// A table of named integers.
using TIdentMap = std::span<const TIdentMapEntry>;

// A class in the property registry: its properties, fields, methods, parent class and,
// for components, how to create one.
class TPublishedClass {
public:
    // An empty published class of that name for the C++ type `type`.
    TPublishedClass(std::string name, std::type_index type) : FName(std::move(name)), FType(type) {}

    // The class name, as a description names it.
    const std::string& Name() const { return FName; }
    // The C++ type.
    std::type_index Type() const { return FType; }
    // The published parent class, or nullptr.
    const TPublishedClass* Parent() const;
    // This class is `other` or derives from it.
    bool InheritsFrom(const TPublishedClass& other) const;

    // A property of this class or an ancestor, with `self` turned into that ancestor's
    // view; nullptr when there is none.
    const TPropInfo* FindProperty(const std::string& name, void*& self) const;
    // The same for a published field.
    const TFieldInfo* FindField(const std::string& name, void*& self) const;
    // The same for a published method.
    const TMethodInfo* FindMethod(const std::string& name, void*& self) const;
    // Every property, the ancestors' first, in publishing order.
    std::vector<const TPropInfo*> Properties() const;

    // A description can create objects of this class.
    bool CanCreate() const { return static_cast<bool>(FFactory); }
    // A new instance owned by `owner` (which frees it), or without owner.
    TComponent& CreateInstance(TComponent& owner) const;
    std::unique_ptr<TComponent> CreateInstance() const;

    // This object seen as the published class of `object` when that is a TObject-derived
    // class (nullptr when it is not one of this class).
    void* FromObject(TObject& object) const { return FFromObject ? FFromObject(object) : nullptr; }

    // Registration.

    // Publishes a property (after the ones before it).
    void AddProperty(TPropInfo info);
    // Publishes a field.
    void AddField(TFieldInfo info);
    // Publishes a method.
    void AddMethod(TMethodInfo info);
    // Names the parent class and how to view an object as it.
    void SetParent(std::type_index parent, std::function<void*(void*)> upcast);
    // How to create an instance with an owner.
    void SetFactory(std::function<std::unique_ptr<TComponent>(TComponent*)> factory) { FFactory = std::move(factory); }
    // How to view a TObject as this class.
    void SetFromObject(std::function<void*(TObject&)> fromObject) { FFromObject = std::move(fromObject); }

private:
    std::string FName;
    std::type_index FType;
    std::optional<std::type_index> FParentType;
    std::function<void*(void*)> FUpcast;
    std::vector<TPropInfo> FProperties;
    std::vector<TFieldInfo> FFields;
    std::vector<TMethodInfo> FMethods;
    std::function<std::unique_ptr<TComponent>(TComponent*)> FFactory;
    std::function<void*(TObject&)> FFromObject;
};

// Lookups.

// The published class of that name (any case), or nullptr.
const TPublishedClass* FindPublishedClass(const std::string& name);
// The published class of a C++ type, or nullptr.
const TPublishedClass* FindPublishedClass(std::type_index type);
// The most derived published class of a TObject (by its dynamic type); EPropertyError
// when none of its classes is published.
TPublishedObject PublishedObject(TObject& object);
// An object of a class that is not a TObject (TFont), by its static type.
TPublishedObject PublishedObject(void* object, std::type_index type);
// Any object seen through its published class (TObject-derived or not).
template <class T>
TPublishedObject Published(T& object)
{
    if constexpr (std::is_base_of_v<TObject, T>)
        return PublishedObject(static_cast<TObject&>(object));
    else
        return PublishedObject(static_cast<void*>(&object), typeid(T));
}

// Writing and reading by name. `path` may be dotted ("NeedleLayout.HeadSize",
// "Font.Style", "Items.Strings"). Errors are EPropertyError:
//   "TMeter has no property 'Foo'"   "Invalid value for TMeter.MeterLayout: 'mlFoo'"
void SetPropertyValue(TPublishedObject object, const std::string& path, const TStoredValue& value,
                      const TWriteContext& context = {});
// The same for a TObject.
void SetPropertyValue(TObject& object, const std::string& path, const TStoredValue& value,
                      const TWriteContext& context = {});
// The value given as text in the stored syntax ("clWhite", "'MS Sans Serif'", "[fsBold]").
void SetPropertyText(TObject& object, const std::string& path, const std::string& valueText,
                     const TWriteContext& context = {});
// Reads a property by name as a stored value; EPropertyError for an unknown one.
TStoredValue GetPropertyValue(TPublishedObject object, const std::string& path);
// The same for a TObject.
TStoredValue GetPropertyValue(TObject& object, const std::string& path);
// The value in the stored syntax.
std::string GetPropertyText(TObject& object, const std::string& path);
// "Name=Value" as a command line's --set gives it, the value in the stored syntax.
void ApplyPropertyAssignment(TObject& object, const std::string& assignment, const TWriteContext& context = {});

// Enumerations.

// Publishes the value names of an enumeration type.
void PublishEnumInfo(std::type_index type, TEnumInfo info);
// The value names of a published enumeration.
const TEnumInfo& EnumInfoOf(std::type_index type); // EPropertyError if not published
// Publishes enumeration E under `typeName` with its value names in ordinal order.
template <class E>
void PublishEnum(std::string typeName, std::vector<std::string> names)
{
    static_assert(std::is_enum_v<E>);
    PublishEnumInfo(typeid(E), {std::move(typeName), std::move(names)});
}
// The name of an enumeration value (its number when it has none).
template <class E>
std::string EnumName(E value)
{
    const auto& names = EnumInfoOf(typeid(E)).Names;
    const auto i = static_cast<std::size_t>(value);
    return i < names.size() ? names[i] : std::to_string(i);
}
// The value of that name; EConvertError "'<name>' is not a valid <type> value" otherwise.
int EnumOrdinal(std::type_index type, const std::string& name);
// The enumeration value of that name.
template <class E>
E EnumValue(const std::string& name)
{
    return static_cast<E>(EnumOrdinal(typeid(E), name));
}

// Named integers: colours (clWhite, clBtnFace, ...), cursors (crDefault, crDrag, ...)
// and charsets (DEFAULT_CHARSET, ...).
// The colour names: clBlack ... clInfoBk.
TIdentMap ColorIdents();
// The pointer shape names: crDefault ... crSizeAll.
TIdentMap CursorIdents();
// The character set names: ANSI_CHARSET, DEFAULT_CHARSET, ...
TIdentMap CharsetIdents();
// The number of a name of the map (any case); False when it has none.
bool IdentToInt(TIdentMap map, const std::string& ident, std::int64_t& value);
// The name of a number in the map.
const char* IntToIdent(TIdentMap map, std::int64_t value); // nullptr when unnamed

// Value conversions used by the typed registration below; they raise EInvalidValue.

// An integer value as int.
int ValueToInteger(const TStoredValue& v);
// An integer or float value as double.
double ValueToDouble(const TStoredValue& v);
// True or False.
bool ValueToBoolean(const TStoredValue& v);
// A string value.
std::string ValueToString(const TStoredValue& v);
// An integer, or a name of the map; `minValue`..`maxValue` bound the integer.
std::int64_t ValueToIdentInt(const TStoredValue& v, TIdentMap map, std::int64_t minValue, std::int64_t maxValue);
// The ordinal of an enumeration value's name.
int ValueToEnum(const TStoredValue& v, const TEnumInfo& info);
// The bits of a set of an enumeration's names.
std::uint32_t ValueToSetBits(const TStoredValue& v, const TEnumInfo& info);
// The strings of a list of strings.
std::vector<std::string> ValueToStrings(const TStoredValue& v);
// A number as its name in the map, or as an integer when it has none.
TStoredValue IdentIntToValue(std::int64_t value, TIdentMap map);
// A double as a float value.
TStoredValue DoubleToValue(double value);
// Set bits as a set of an enumeration's names.
TStoredValue SetBitsToValue(std::uint32_t bits, const TEnumInfo& info);
// Strings as a list of strings.
TStoredValue StringsToValue(const std::vector<std::string>& strings);

// Binds the handler `name` of the context's root to an event of type `signature`;
// raises EInvalidValue naming the handler when it is missing or of another type.
std::any BindHandler(const TWriteContext& context, const std::string& name, std::type_index signature);

namespace published_detail {
TPublishedClass& Register(const std::string& name, std::type_index type);

template <class T>
T& Deref(T& t)
{
    return t;
}
template <class T>
T& Deref(T* t)
{
    return *t;
}
template <class T>
T& Deref(const std::unique_ptr<T>& t)
{
    return *t;
}

template <class M>
struct MethodTraits;
template <class C, class... Args>
struct MethodTraits<void (C::*)(Args...)> {
    using Function = std::function<void(Args...)>;
};
} // namespace published_detail

// Typed registration of the properties of class C.
template <class C>
class TClassPublisher {
public:
    // Adds to the published class `cls`.
    explicit TClassPublisher(TPublishedClass& cls) : FClass(cls) {}
    // The class being published.
    TPublishedClass& Class() const { return FClass; }

    // An integer property read by `get` and written by `set` (member function pointers).
    template <class G, class S>
    TClassPublisher& Int(const std::string& name, G get, S set)
    {
        return Add(name, "Integer", pkInteger,
                   [set](C& c, const TStoredValue& v) { std::invoke(set, c, ValueToInteger(v)); },
                   [get](C& c) { return TStoredValue::OfInteger(std::invoke(get, c)); });
    }
    // A floating-point property.
    template <class G, class S>
    TClassPublisher& Float(const std::string& name, G get, S set)
    {
        return Add(name, "Double", pkFloat,
                   [set](C& c, const TStoredValue& v) { std::invoke(set, c, ValueToDouble(v)); },
                   [get](C& c) { return DoubleToValue(std::invoke(get, c)); });
    }
    // A Boolean property (True/False in a description).
    template <class G, class S>
    TClassPublisher& Bool(const std::string& name, G get, S set)
    {
        return Add(name, "Boolean", pkBoolean,
                   [set](C& c, const TStoredValue& v) { std::invoke(set, c, ValueToBoolean(v)); },
                   [get](C& c) { return TStoredValue::OfIdent(std::invoke(get, c) ? "True" : "False"); });
    }
    // A string property (quoted in a description).
    template <class G, class S>
    TClassPublisher& String(const std::string& name, G get, S set)
    {
        return Add(name, "String", pkString,
                   [set](C& c, const TStoredValue& v) { std::invoke(set, c, ValueToString(v)); },
                   [get](C& c) { return TStoredValue::OfString(std::string(std::invoke(get, c))); });
    }
    // An integer property that also takes the names of `map` (TCursor, TFontCharset, ...).
    template <class G, class S>
    TClassPublisher& IdentInt(const std::string& name, const std::string& typeName, TIdentMap map, G get, S set)
    {
        using T = std::decay_t<std::invoke_result_t<G, C&>>;
        return IdentIntRange(name, typeName, map, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(),
                             get, set);
    }
    // A TColor: an integer of 32 bits of either sign ($FF00000F is clBtnFace) or a name.
    template <class G, class S>
    TClassPublisher& Color(const std::string& name, G get, S set)
    {
        return IdentIntRange(name, "TColor", ColorIdents(), INT32_MIN, std::int64_t{UINT32_MAX}, get, set);
    }
    // An enumeration, written by its value names (published with PublishEnum before).
    template <class G, class S>
    TClassPublisher& Enum(const std::string& name, G get, S set)
    {
        using E = std::decay_t<std::invoke_result_t<G, C&>>;
        const TEnumInfo& info = EnumInfoOf(typeid(E));
        return Add(name, info.TypeName, pkEnum,
                   [set, &info](C& c, const TStoredValue& v) { std::invoke(set, c, static_cast<E>(ValueToEnum(v, info))); },
                   [get, &info](C& c) {
                       return TStoredValue::OfIdent(info.Names.at(static_cast<std::size_t>(std::invoke(get, c))));
                   });
    }
    // A set over the enumeration E (published with PublishEnum before): TFontStyles, TSet<E>.
    template <class E, class G, class S>
    TClassPublisher& Set(const std::string& name, G get, S set)
    {
        using SetType = std::decay_t<std::invoke_result_t<G, C&>>;
        const TEnumInfo& info = EnumInfoOf(typeid(E));
        return Add(name, "set of " + info.TypeName, pkSet,
                   [set, &info](C& c, const TStoredValue& v) {
                       const std::uint32_t bits = ValueToSetBits(v, info);
                       SetType s;
                       for (std::size_t i = 0; i < info.Names.size(); ++i)
                           if ((bits >> i) & 1u)
                               s.Include(static_cast<E>(i));
                       std::invoke(set, c, s);
                   },
                   [get, &info](C& c) {
                       const SetType s = std::invoke(get, c);
                       std::uint32_t bits = 0;
                       for (std::size_t i = 0; i < info.Names.size(); ++i)
                           if (s.Contains(static_cast<E>(i)))
                               bits |= std::uint32_t{1} << i;
                       return SetBitsToValue(bits, info);
                   });
    }
    // A list of strings, written as ( 'a' 'b' ), also as Name.Strings = ( ... ).
    template <class G, class S>
    TClassPublisher& Strings(const std::string& name, G get, S set)
    {
        return Add(name, "TStrings", pkStrings,
                   [set](C& c, const TStoredValue& v) { std::invoke(set, c, ValueToStrings(v)); },
                   [get](C& c) { return StringsToValue(std::invoke(get, c)); });
    }
    // An owned object (reference or pointer from the getter) whose own published
    // properties are written through a dotted name.
    template <class G>
    TClassPublisher& Object(const std::string& name, G get)
    {
        TPropInfo info{name, "class", pkClass, {}, {}, {}};
        info.SubObject = [get](void* self) {
            return Published(published_detail::Deref(std::invoke(get, *static_cast<C*>(self))));
        };
        FClass.AddProperty(std::move(info));
        return *this;
    }
    // An event (a std::function data member), bound by handler name to a published
    // method of the root.
    template <class F>
    TClassPublisher& Event(const std::string& name, F C::*member)
    {
        TPropInfo info{name, "event", pkEvent, {}, {}, {}};
        info.Write = [member](void* self, const TStoredValue& v, const TWriteContext& context) {
            C& c = *static_cast<C*>(self);
            if (v.Type == vaIdent && SameText(v.Text, "nil")) {
                c.*member = nullptr;
                return;
            }
            if (v.Type != vaIdent)
                throw EInvalidValue("");
            c.*member = std::any_cast<F>(BindHandler(context, v.Text, typeid(F)));
        };
        info.Read = [member](void* self) {
            return TStoredValue::OfIdent(static_cast<C*>(self)->*member ? "(assigned)" : "nil");
        };
        FClass.AddProperty(std::move(info));
        return *this;
    }
    // A published field: the child component of that name is stored in it on reading.
    template <class T>
    TClassPublisher& Field(const std::string& name, T* C::*member)
    {
        TFieldInfo info{name, "", {}};
        info.Assign = [member](void* self, TComponent* component) {
            C& c = *static_cast<C*>(self);
            if (!component) {
                c.*member = nullptr;
                return true;
            }
            T* typed = dynamic_cast<T*>(component);
            if (!typed)
                return false;
            c.*member = typed;
            return true;
        };
        FClass.AddField(std::move(info));
        return *this;
    }
    // A published method that events can be bound to by its name.
    template <class M>
    TClassPublisher& Method(const std::string& name, M method)
    {
        using F = typename published_detail::MethodTraits<M>::Function;
        TMethodInfo info{name, typeid(F), {}};
        info.Bind = [method](void* self) {
            C* c = static_cast<C*>(self);
            return std::any(F([c, method](auto&&... args) { (c->*method)(std::forward<decltype(args)>(args)...); }));
        };
        FClass.AddMethod(std::move(info));
        return *this;
    }

private:
    template <class G, class S>
    TClassPublisher& IdentIntRange(const std::string& name, const std::string& typeName, TIdentMap map,
                                   std::int64_t lo, std::int64_t hi, G get, S set)
    {
        using T = std::decay_t<std::invoke_result_t<G, C&>>;
        return Add(name, typeName, pkInteger,
                   [set, map, lo, hi](C& c, const TStoredValue& v) {
                       std::invoke(set, c, static_cast<T>(ValueToIdentInt(v, map, lo, hi)));
                   },
                   [get, map](C& c) { return IdentIntToValue(std::invoke(get, c), map); });
    }
    template <class W, class R>
    TClassPublisher& Add(const std::string& name, const std::string& typeName, TPropKind kind, W write, R read)
    {
        TPropInfo info{name, typeName, kind, {}, {}, {}};
        info.Write = [write](void* self, const TStoredValue& v, const TWriteContext&) {
            write(*static_cast<C*>(self), v);
        };
        info.Read = [read](void* self) { return read(*static_cast<C*>(self)); };
        FClass.AddProperty(std::move(info));
        return *this;
    }

    TPublishedClass& FClass;
};

// Publishes class C under `name`, inheriting the properties of Parent (a published
// class; void for none). A TComponent class constructible from its owner gets a factory.
template <class C, class Parent = void>
TClassPublisher<C> PublishClass(const std::string& name)
{
    TPublishedClass& cls = published_detail::Register(name, typeid(C));
    if constexpr (!std::is_void_v<Parent>) {
        static_assert(std::is_base_of_v<Parent, C>);
        cls.SetParent(typeid(Parent), [](void* self) -> void* {
            return static_cast<Parent*>(static_cast<C*>(self));
        });
    }
    if constexpr (std::is_base_of_v<TObject, C>)
        cls.SetFromObject([](TObject& object) -> void* { return dynamic_cast<C*>(&object); });
    if constexpr (std::is_base_of_v<TComponent, C> && !std::is_abstract_v<C> &&
                  std::is_constructible_v<C, TComponent*>)
        cls.SetFactory([](TComponent* owner) -> std::unique_ptr<TComponent> { return std::make_unique<C>(owner); });
    return TClassPublisher<C>(cls);
}

}  // namespace torvane

#pragma GCC visibility pop
