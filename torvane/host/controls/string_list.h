#pragma once
#pragma GCC visibility push(default)
#include <functional>
#include <string>
#include <vector>

#include "torvane/host/controls/classes.h"

namespace torvane {

// An ordered list of strings, as a list control keeps its items. OnChange follows every
// change of the contents.
class TStrings : public TPersistent {
public:
    // "TStrings".
    std::string ClassName() const override { return "TStrings"; }

    // The number of strings.
    int Count() const { return static_cast<int>(FItems.size()); }
    // The string at `index`; EListError "List index out of bounds (<index>)" outside 0..Count-1.
    const std::string& Strings(int index) const;
    const std::string& operator[](int index) const { return Strings(index); }
    // Appends `s` and returns its index.
    int Add(const std::string& s);
    // Removes every string.
    void Clear();
    // Index of the first string equal to `s` ignoring ASCII case, -1 if none.
    int IndexOf(const std::string& s) const;

    // All strings in order.
    const std::vector<std::string>& Items() const { return FItems; }
    void SetItems(std::vector<std::string> items);
    void Assign(const TPersistent& source) override;

    // The contents changed.
    std::function<void()> OnChange;

private:
    void Changed();
    std::vector<std::string> FItems;
};

// An index outside the list.
class EListError : public Exception {
public:
    using Exception::Exception;  // an error with that message
};

}  // namespace torvane

#pragma GCC visibility pop
