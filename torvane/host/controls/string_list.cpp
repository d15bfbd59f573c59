/*
 * Stores strings in order and reports edits through one private notifier, Changed, which each
 * mutator calls after the vector already holds its new contents. Assign copies another list
 * through SetItems, so a whole copy notifies once.
 */
#include "torvane/host/controls/string_list.h"

#include <utility>

namespace torvane {

const std::string& TStrings::Strings(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return FItems[static_cast<std::size_t>(index)];
}

int TStrings::Add(const std::string& s)
{
    FItems.push_back(s);
    Changed();
    return Count() - 1;
}

void TStrings::Clear()
{
    // Clearing an empty list returns before Changed, so OnChange does not run when nothing was
    // removed.
    if (FItems.empty())
        return;
    FItems.clear();
    Changed();
}

int TStrings::IndexOf(const std::string& s) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameText(FItems[static_cast<std::size_t>(i)], s))
            return i;
    return -1;
}

void TStrings::SetItems(std::vector<std::string> items)
{
    FItems = std::move(items);
    Changed();
}

void TStrings::Assign(const TPersistent& source)
{
    if (const auto* other = dynamic_cast<const TStrings*>(&source)) {
        SetItems(other->FItems);
        return;
    }
    TPersistent::Assign(source);
}

void TStrings::Changed()
{
    if (OnChange)
        OnChange();
}

}  // namespace torvane
