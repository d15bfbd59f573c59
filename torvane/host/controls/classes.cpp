/*
 * Implements copying between objects, the ownership tree of components and the rules for their
 * names. An owner's list holds plain pointers that the constructor adds and the destructor takes
 * out, so a component leaves the list however it is destroyed. Assign hands the work to the
 * source's AssignTo, which raises an error unless a class overrides it. SetName builds on
 * FindComponent and IsValidIdent to keep names well formed and unique within one owner.
 */
#include "torvane/host/controls/classes.h"

#include <algorithm>
#include <cctype>

#include "torvane/host/controls/stored_value.h"

namespace torvane {

void TPersistent::Assign(const TPersistent& source) { source.AssignTo(*this); }

void TPersistent::AssignTo(TPersistent& dest) const
{
    throw EConvertError("Cannot assign a " + ClassName() + " to a " + dest.ClassName());
}

TComponent::TComponent(TComponent* owner) : FOwner(owner)
{
    if (FOwner)
        FOwner->InsertComponent(*this);
}

TComponent::~TComponent()
{
    // Set before the owned components go, so that their destructors can see that their owner is
    // being destroyed.
    FComponentState.Include(csDestroying);
    DestroyComponents();
    if (FOwner)
        FOwner->RemoveComponent(*this);
}

void TComponent::InsertComponent(TComponent& component) { FComponents.push_back(&component); }

void TComponent::RemoveComponent(TComponent& component)
{
    // Searched from the end because DestroyComponents always removes the last entry, which is then
    // found at once. The reverse iterator is stepped on before base() so that erase gets the
    // matching element, not the one after it.
    const auto it = std::find(FComponents.rbegin(), FComponents.rend(), &component);
    if (it != FComponents.rend())
        FComponents.erase(std::next(it).base());
}

// The most recently created first; each removes itself from the list as it goes.
void TComponent::DestroyComponents()
{
    while (!FComponents.empty()) {
        std::unique_ptr<TComponent> last(FComponents.back());
        last.reset();
    }
}

void TComponent::Free(TComponent* component) { std::unique_ptr<TComponent> doomed(component); }

TComponent* TComponent::FindComponent(const std::string& name) const
{
    if (name.empty())
        return nullptr;
    for (TComponent* c : FComponents)
        if (SameText(c->FName, name))
            return c;
    return nullptr;
}

void TComponent::SetName(const std::string& name)
{
    if (name == FName)
        return;
    if (!name.empty() && !IsValidIdent(name))
        throw EComponentError("'" + ShortForMessage(name) + "' is not a valid component name");
    if (FOwner) {
        // An empty name finds nothing, so several components may be unnamed. Changing only the
        // case, "ok1" to "OK1", finds this component itself and is allowed.
        const TComponent* other = FOwner->FindComponent(name);
        if (other && other != this)
            throw EComponentError("A component named " + ShortForMessage(name) + " already exists");
    }
    FName = name;
}

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

bool SameText(const std::string& a, const std::string& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

bool IsValidIdent(const std::string& name)
{
    if (name.empty())
        return false;
    const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; };
    if (!letter(name[0]))
        return false;
    return std::all_of(name.begin() + 1, name.end(),
                       [&](char c) { return letter(c) || std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace torvane
