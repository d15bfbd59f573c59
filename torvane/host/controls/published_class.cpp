/*
 * Implements the description of one published class: looking up its members through the chain of
 * parents, creating instances and adding members. Lookups start in the class itself and climb
 * through Parent(), which asks the class registry by C++ type, converting the object pointer at
 * each step. Members and the parent are therefore set up before the first lookup by name.
 */
#include "torvane/host/controls/published_class.h"

#include <string>
#include <vector>

#include "torvane/host/controls/class_registry.h"
#include "torvane/host/controls/property_errors.h"

namespace torvane {

namespace {

template <class T>
const T* FindNamed(const std::vector<T>& items, const std::string& name)
{
    for (const T& item : items)
        if (SameText(item.Name, name))
            return &item;
    return nullptr;
}

}  // namespace

// Null means that no parent was named; a parent that was named but is not registered is an error,
// so a broken chain is not mistaken for its top.
const TPublishedClass* TPublishedClass::Parent() const
{
    if (!FParentType)
        return nullptr;
    const TPublishedClass* parent = FindPublishedClass(*FParentType);
    if (!parent)
        throw EPropertyError("The parent class of " + FName + " is not published");
    return parent;
}

bool TPublishedClass::InheritsFrom(const TPublishedClass& other) const
{
    for (const TPublishedClass* c = this; c; c = c->Parent())
        if (c == &other)
            return true;
    return false;
}

const TPropInfo* TPublishedClass::FindProperty(const std::string& name, void*& self) const
{
    if (const TPropInfo* p = FindNamed(FProperties, name))
        return p;
    const TPublishedClass* parent = Parent();
    if (!parent)
        return nullptr;
    void* up = FUpcast(self);
    const TPropInfo* p = parent->FindProperty(name, up);
    // `self` moves only on success, and after the recursion it fits the declaring class, however
    // many levels up that is.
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

// The pointer written back to `self` must be the one passed to the method's Bind.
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
    return *FFactory(&owner).release();
}

// With no owner, the caller holds the only ownership through the returned pointer.
std::unique_ptr<TComponent> TPublishedClass::CreateInstance() const
{
    if (!FFactory)
        throw EPropertyError("Class " + FName + " cannot be created by name");
    return FFactory(nullptr);
}

void TPublishedClass::AddProperty(TPropInfo info)
{
    if (FindNamed(FProperties, info.Name))
        throw EPropertyError(FName + "." + info.Name + " is already published");
    FProperties.push_back(std::move(info));
}

// Fields and methods are appended without a duplicate check; a lookup returns the first of that
// name.
void TPublishedClass::AddField(TFieldInfo info) { FFields.push_back(std::move(info)); }
void TPublishedClass::AddMethod(TMethodInfo info) { FMethods.push_back(std::move(info)); }

// Stores the type alone, so the parent need not be published yet.
void TPublishedClass::SetParent(std::type_index parent, std::function<void*(void*)> upcast)
{
    FParentType = parent;
    FUpcast = std::move(upcast);
}

}  // namespace torvane
