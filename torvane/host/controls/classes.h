#pragma once
#pragma GCC visibility push(default)
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "torvane/host/controls/small_set.h"
#include "torvane/host/graphics/sysutils.h"

namespace torvane {

// The root of the class tree. ClassName names the most derived class that overrides it;
// every class that is published or stored in a description overrides it.
class TObject {
public:
    virtual ~TObject() = default;
    // The name of the object's class, as a stored description writes it.
    virtual std::string ClassName() const { return "TObject"; }
};

// An object whose settings can be copied from another one.
class TPersistent : public TObject {
public:
    std::string ClassName() const override { return "TPersistent"; }

    // Copies the settings of `source`. A class that knows how to copy a given source
    // overrides it and calls the inherited Assign for every other source; the default
    // lets the source try AssignTo and, failing that, raises EConvertError
    // "Cannot assign a <source class> to a <this class>".
    virtual void Assign(const TPersistent& source);

protected:
    // Copies this object into `dest`; the default raises the EConvertError above.
    virtual void AssignTo(TPersistent& dest) const;
};

// A component error: a bad or duplicate name.
class EComponentError : public Exception {
public:
    using Exception::Exception;  // an error with that message
};

// A state a component passes through: being loaded from a description, being read, being destroyed.
enum TComponentStateItem : std::uint8_t { csLoading, csReading, csDestroying };
// The states a component is in.
using TComponentState = TSet<TComponentStateItem>;

// A component lives in an ownership tree: the owner given to the constructor frees the
// component when the owner is destroyed (the most recently created first), unless the
// component was destroyed before. A component with an owner must therefore live on the
// heap and must not be freed by anyone else than its owner or Free: create it with
// CreateComponent. A component without owner belongs to whoever created it.
class TComponent : public TPersistent {
public:
    // A component owned by `owner` (nullptr: by whoever created it).
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    std::string ClassName() const override { return "TComponent"; }

    // The component that frees this one, or nullptr.
    TComponent* Owner() const { return FOwner; }
    // The components this one owns, in the order they were created.
    const std::vector<TComponent*>& Components() const { return FComponents; }
    // The number of owned components.
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    // The owned component of that name (case-insensitive), or nullptr.
    TComponent* FindComponent(const std::string& name) const;

    // The component's name, unique among its owner's components (may be empty).
    const std::string& Name() const { return FName; }
    // An empty name or an identifier (letter or '_' first, then letters, digits, '_')
    // that no other component of the same owner has; EComponentError otherwise.
    virtual void SetName(const std::string& name);

    // A number for the program's own use.
    int Tag() const { return FTag; }
    void SetTag(int tag) { FTag = tag; }

    // csLoading while a stored description is read into it, csReading, csDestroying.
    TComponentState ComponentState() const { return FComponentState; }
    // Used by the description reader (and tests) to mark loading and reading.
    void SetComponentState(TComponentState state) { FComponentState = state; }

    // Called once after the component has been read from a stored description;
    // clears csLoading. Overrides call the inherited Loaded first.
    virtual void Loaded();

    // Destroys a component (removing it from its owner first). nullptr does nothing.
    static void Free(TComponent* component);

private:
    void InsertComponent(TComponent& component);
    void RemoveComponent(TComponent& component);
    void DestroyComponents();

    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    std::string FName;
    int FTag = 0;
    TComponentState FComponentState;
};

// Creates a component of class T owned by `owner`, which frees it.
template <class T, class... Args>
T& CreateComponent(TComponent& owner, Args&&... args)
{
    return *std::make_unique<T>(&owner, std::forward<Args>(args)...).release();
}

// Case-insensitive comparison of identifiers (ASCII letters), as names are compared
// throughout descriptions and the property registry.
bool SameText(const std::string& a, const std::string& b);
// A letter or '_' first, then letters, digits and '_'.
bool IsValidIdent(const std::string& name);

}  // namespace torvane

#pragma GCC visibility pop
