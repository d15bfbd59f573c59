/*
 * Checks how components own, free and name one another, how the loading state is cleared, and what
 * an unsupported Assign reports. The ownership tests build small trees with CreateComponent, and
 * tracked components append their tags to one shared list as they are destroyed. That list
 * outlives a test, so a test that reads it clears it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "torvane/host/controls/classes.h"

namespace torvane {

namespace {

std::vector<std::string> destroyed;

class TTracked : public TComponent {
public:
    TTracked(TComponent* owner, std::string tag) : TComponent(owner), FTag(std::move(tag)) {}
    // This body runs before the base class destructor, so an owner's tag is logged ahead of those
    // of the components it frees there.
    ~TTracked() override { destroyed.push_back(FTag); }

private:
    std::string FTag;
};

TEST(Component, OwnerFreesWhatItOwnsMostRecentFirst)
{
    destroyed.clear();
    {
        TTracked root(nullptr, "root");
        auto& a = CreateComponent<TTracked>(root, "a");
        CreateComponent<TTracked>(a, "a.1");
        CreateComponent<TTracked>(root, "b");
        CreateComponent<TTracked>(root, "c");
        EXPECT_EQ(root.ComponentCount(), 3);
        EXPECT_EQ(a.Owner(), &root);
    }
    // The root logs first, then its components in reverse order of creation. "a.1" belongs to a,
    // so it follows "a" and not "root".
    EXPECT_EQ(destroyed, (std::vector<std::string>{"root", "c", "b", "a", "a.1"}));
}

TEST(Component, FreedComponentLeavesItsOwner)
{
    destroyed.clear();
    TTracked root(nullptr, "root");
    auto& a = CreateComponent<TTracked>(root, "a");
    auto& b = CreateComponent<TTracked>(root, "b");
    // The reference a dangles from here on, so the checks below use only b and the logged tag.
    TComponent::Free(&a);
    EXPECT_EQ(root.Components(), (std::vector<TComponent*>{&b}));
    EXPECT_EQ(destroyed, (std::vector<std::string>{"a"}));
}

TEST(Component, NamesAreIdentifiersUniqueWithinTheOwner)
{
    TComponent root(nullptr);
    auto& a = CreateComponent<TComponent>(root);
    auto& b = CreateComponent<TComponent>(root);
    a.SetName("Meter1");
    EXPECT_EQ(root.FindComponent("METER1"), &a);
    // The lookup and the uniqueness check both ignore case, so "meter1" clashes with "Meter1". The
    // next two names fail on their form: a leading digit and a space.
    EXPECT_THROW(b.SetName("meter1"), EComponentError);
    EXPECT_THROW(b.SetName("1Meter"), EComponentError);
    EXPECT_THROW(b.SetName("Me ter"), EComponentError);
    b.SetName("_Meter2");
    a.SetName("Meter1");  // its own name again is fine
    // An empty name is accepted and takes the component out of the lookup.
    a.SetName("");
    EXPECT_EQ(root.FindComponent("Meter1"), nullptr);
}

TEST(Component, LoadedClearsLoadingOnly)
{
    TComponent c(nullptr);
    c.SetComponentState({csLoading, csReading});
    c.Loaded();
    EXPECT_EQ(c.ComponentState(), TComponentState{csReading});
}

class TOther : public TPersistent {
public:
    std::string ClassName() const override { return "TOther"; }
};

TEST(Persistent, AssignOfAnUnknownSourceRaisesConvertError)
{
    TOther other;
    TComponent c(nullptr);
    try {
        c.Assign(other);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a TOther to a TComponent");
    }
}

}  // namespace

}  // namespace torvane
