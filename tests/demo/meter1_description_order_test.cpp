// Meter1's stored values are written in the meter's published order, each sub-property of
// its caption font and needle layouts as a line of its own in its class's order: the
// reader applies them in that order, so the repaints and geometry runs while the form is
// read follow it.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "demo/mainfrm.h"
#include "torvane/host/controls/published.h"
#include "torvane/meter/meter.h"

namespace torvane {

namespace {

// The property paths of the lines of Meter1's block in the form's description.
std::vector<std::string> Meter1Paths()
{
    std::istringstream in(Form1Description());
    std::vector<std::string> paths;
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        const std::string text = line.substr(std::min(line.find_first_not_of(' '), line.size()));
        if (text == "object Meter1: TMeter") {
            inside = true;
        } else if (inside && text == "end") {
            break;
        } else if (inside) {
            paths.push_back(text.substr(0, text.find(" =")));
        }
    }
    return paths;
}

// The names a class publishes itself (not its ancestors), in publishing order.
std::vector<std::string> OwnPropertyNames(const char* className)
{
    const TPublishedClass* cls = FindPublishedClass(className);
    EXPECT_NE(cls, nullptr) << className;
    std::vector<std::string> names;
    if (!cls)
        return names;
    for (const TPropInfo* p : cls->Properties()) {
        void* self = nullptr;
        if (!cls->Parent() || !cls->Parent()->FindProperty(p->Name, self))
            names.push_back(p->Name);
    }
    return names;
}

// `names` with every entry that is not in `allowed` dropped.
std::vector<std::string> KeepOnly(const std::vector<std::string>& names, const std::vector<std::string>& allowed)
{
    std::vector<std::string> out;
    for (const std::string& n : names)
        if (std::find(allowed.begin(), allowed.end(), n) != allowed.end())
            out.push_back(n);
    return out;
}

TEST(Meter1Description, MeterValuesFollowThePublishedOrder)
{
    PublishMeterClasses();
    const std::vector<std::string> paths = Meter1Paths();
    ASSERT_FALSE(paths.empty());

    // The top-level names, one per run of sub-property lines.
    std::vector<std::string> stored;
    for (const std::string& path : paths) {
        const std::string name = path.substr(0, path.find('.'));
        if (stored.empty() || stored.back() != name)
            stored.push_back(name);
    }
    const std::vector<std::string> meterOwn = OwnPropertyNames("TMeter");
    const std::vector<std::string> storedOwn = KeepOnly(stored, meterOwn);
    EXPECT_EQ(storedOwn, KeepOnly(meterOwn, storedOwn));
    // Each published name is stored once: no property comes back later in the block.
    std::vector<std::string> sorted = storedOwn;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());

    const std::vector<std::string> layoutOrder = OwnPropertyNames("TNeedleLayout");
    for (const std::string object : {"NeedleLayout", "NeedleLayoutSec"}) {
        std::vector<std::string> sub;
        for (const std::string& path : paths)
            if (path.starts_with(object + "."))
                sub.push_back(path.substr(object.size() + 1));
        EXPECT_EQ(sub, KeepOnly(layoutOrder, sub)) << object;
        EXPECT_EQ(sub.size(), 11u) << object << ": every look setting but OnChange";
    }
}

}  // namespace

}  // namespace torvane
