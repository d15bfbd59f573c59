#pragma once
#pragma GCC visibility push(default)
#include <climits>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "torvane/host/controls/class_registry.h"
#include "torvane/host/controls/classes.h"
#include "torvane/host/controls/enum_names.h"
#include "torvane/host/controls/handler_binding.h"
#include "torvane/host/controls/ident_maps.h"
#include "torvane/host/controls/property_access.h"
#include "torvane/host/controls/published_class.h"
#include "torvane/host/controls/stored_value.h"
#include "torvane/host/controls/value_conversion.h"

namespace torvane {

namespace published_detail {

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
}  // namespace published_detail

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
        return Add(
            name, "Integer", pkInteger, [set](C& c, const TStoredValue& v) { std::invoke(set, c, ValueToInteger(v)); },
            [get](C& c) { return TStoredValue::OfInteger(std::invoke(get, c)); });
    }
    // A floating-point property.
    template <class G, class S>
    TClassPublisher& Float(const std::string& name, G get, S set)
    {
        return Add(
            name, "Double", pkFloat, [set](C& c, const TStoredValue& v) { std::invoke(set, c, ValueToDouble(v)); },
            [get](C& c) { return DoubleToValue(std::invoke(get, c)); });
    }
    // A Boolean property (True/False in a description).
    template <class G, class S>
    TClassPublisher& Bool(const std::string& name, G get, S set)
    {
        return Add(
            name, "Boolean", pkBoolean, [set](C& c, const TStoredValue& v) { std::invoke(set, c, ValueToBoolean(v)); },
            [get](C& c) { return TStoredValue::OfIdent(std::invoke(get, c) ? "True" : "False"); });
    }
    // A string property (quoted in a description).
    template <class G, class S>
    TClassPublisher& String(const std::string& name, G get, S set)
    {
        return Add(
            name, "String", pkString, [set](C& c, const TStoredValue& v) { std::invoke(set, c, ValueToString(v)); },
            [get](C& c) { return TStoredValue::OfString(std::string(std::invoke(get, c))); });
    }
    // An integer property that also takes the names of `map` (TCursor, TFontCharset, ...).
    template <class G, class S>
    TClassPublisher& IdentInt(const std::string& name, const std::string& typeName, TIdentMap map, G get, S set)
    {
        using T = std::decay_t<std::invoke_result_t<G, C&>>;
        return IdentIntRange(name, typeName, map, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), get,
                             set);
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
        return Add(
            name, info.TypeName, pkEnum,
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
        return Add(
            name, "set of " + info.TypeName, pkSet,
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
        return Add(
            name, "TStrings", pkStrings, [set](C& c, const TStoredValue& v) { std::invoke(set, c, ValueToStrings(v)); },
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
    // A collection (an owned object, from the getter, of type Coll: default-constructible,
    // with Count, Items(i), Add and Assign, its items of a published class), written as
    // < item Name = value ... end ... >. The items are built in a new collection first
    // (Add may refuse one more), so that a refused item leaves the stored ones as they
    // were; read back with every item property but events and objects.
    template <class Coll, class G>
    TClassPublisher& Collection(const std::string& name, G get)
    {
        TPropInfo info{name, "TCollection", pkCollection, {}, {}, {}};
        info.Write = [get](void* self, const TStoredValue& v, const TWriteContext& context) {
            if (v.Type != vaCollection)
                throw EInvalidValue("");
            Coll built;
            for (const TStoredValue& item : v.Items) {
                const TPublishedObject added = Published(built.Add());
                for (std::size_t i = 0; i < item.Elements.size() && i < item.Items.size(); ++i)
                    SetPropertyValue(added, item.Elements[i], item.Items[i], context);
            }
            published_detail::Deref(std::invoke(get, *static_cast<C*>(self))).Assign(built);
        };
        info.Read = [get](void* self) {
            auto& collection = published_detail::Deref(std::invoke(get, *static_cast<C*>(self)));
            std::vector<TStoredValue> items;
            for (int i = 0; i < collection.Count(); ++i) {
                const TPublishedObject item = Published(collection.Items(i));
                std::vector<std::string> names;
                std::vector<TStoredValue> values;
                for (const TPropInfo* prop : item.Class->Properties()) {
                    if (prop->Kind == pkEvent || prop->Kind == pkClass || !prop->Read)
                        continue;
                    names.push_back(prop->Name);
                    values.push_back(prop->Read(item.Object));
                }
                items.push_back(TStoredValue::OfItem(std::move(names), std::move(values)));
            }
            return TStoredValue::OfCollection(std::move(items));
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
    TClassPublisher& IdentIntRange(const std::string& name, const std::string& typeName, TIdentMap map, std::int64_t lo,
                                   std::int64_t hi, G get, S set)
    {
        using T = std::decay_t<std::invoke_result_t<G, C&>>;
        return Add(
            name, typeName, pkInteger,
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
        cls.SetParent(typeid(Parent), [](void* self) -> void* { return static_cast<Parent*>(static_cast<C*>(self)); });
    }
    if constexpr (std::is_base_of_v<TObject, C>)
        cls.SetFromObject([](TObject& object) -> void* { return dynamic_cast<C*>(&object); });
    if constexpr (std::is_base_of_v<TComponent, C> && !std::is_abstract_v<C> && std::is_constructible_v<C, TComponent*>)
        cls.SetFactory([](TComponent* owner) -> std::unique_ptr<TComponent> { return std::make_unique<C>(owner); });
    return TClassPublisher<C>(cls);
}

}  // namespace torvane

#pragma GCC visibility pop
