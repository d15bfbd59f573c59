#pragma once
#pragma GCC visibility push(default)
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "torvane/host/controls/classes.h"
#include "torvane/host/controls/stored_value.h"

namespace torvane {

// The kind of value a published property holds.
enum TPropKind : std::uint8_t {
    pkInteger,
    pkFloat,
    pkBoolean,
    pkString,
    pkEnum,
    pkSet,
    pkStrings,
    pkClass,
    pkEvent,
    pkCollection
};

class TPublishedClass;

// An object seen through a published class: Object points to it as that class's type.
struct TPublishedObject {
    void* Object = nullptr;                  // the object, as the class's type
    const TPublishedClass* Class = nullptr;  // its published class
};

// What a write of an event needs: the root object (the form) whose published methods
// handlers are bound to by name.
struct TWriteContext {
    TObject* Root = nullptr;  // the object whose published methods handle events
};

// A published property: its name, type and how to write and read it.
struct TPropInfo {
    std::string Name;            // as written in a description
    std::string TypeName;        // "Integer", "Double", "Boolean", "String", "TColor", an enumeration...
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
    std::string Name;                          // the handler's name
    std::type_index Signature = typeid(void);  // the std::function type it binds to
    std::function<std::any(void* self)> Bind;  // a std::function of that type
};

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

}  // namespace torvane

#pragma GCC visibility pop
