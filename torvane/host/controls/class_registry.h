#pragma once
#pragma GCC visibility push(default)
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "torvane/host/controls/property_errors.h"
#include "torvane/host/controls/published_class.h"

namespace torvane {

// The registry of published classes: registration by name and type, and lookups by
// name, by type and by an object's dynamic type. The host's own classes are published on
// the first lookup.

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

namespace published_detail {
// Adds an empty published class; EPropertyError when the name or type is published already.
TPublishedClass& Register(const std::string& name, std::type_index type);
}  // namespace published_detail

}  // namespace torvane

#pragma GCC visibility pop
