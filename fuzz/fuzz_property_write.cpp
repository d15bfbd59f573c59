// Lines of "Name=Value" from the input written by name to a parentless meter, as a program
// writes its command line's assignments, its model drawn onto a picture after every
// change. A write either takes effect or raises an Exception; afterwards every property's
// text reads back to itself: writing what GetPropertyText gave changes no property's text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/model_picture.h"
#include "torvane/host/controls/published.h"
#include "torvane/meter/meter.h"

using namespace torvane;

namespace {

// Every property path of the meter whose text can be read and written back: sub-objects
// are walked, events and the two image names (they would read files) are left out.
std::vector<std::string> ReadablePaths(TMeter& meter)
{
    std::vector<std::string> paths;
    const TPublishedObject view = PublishedObject(meter);
    for (const TPropInfo* p : view.Class->Properties()) {
        if (p->Name == "AnchorImage" || p->Name == "BackGroundImg" || p->Kind == pkEvent)
            continue;
        if (p->Kind != pkClass) {
            paths.push_back(p->Name);
            continue;
        }
        void* self = view.Object;
        view.Class->FindProperty(p->Name, self);
        for (const TPropInfo* q : p->SubObject(self).Class->Properties())
            if (q->Kind != pkClass && q->Kind != pkEvent)
                paths.push_back(p->Name + "." + q->Name);
    }
    return paths;
}

// The name of an assignment as the writer will see it: blanks around it do not count.
bool IsSizeOrFile(const std::string& assignment)
{
    const std::size_t eq = assignment.find('=');
    if (eq == std::string::npos)
        return false;
    const std::size_t first = assignment.find_first_not_of(" \t\r\n");
    const std::size_t last = assignment.find_last_not_of(" \t\r\n", eq - 1);
    if (first >= eq || last == std::string::npos || last < first)
        return false;
    const std::string name = assignment.substr(first, last - first + 1);
    return SameText(name, "Width") || SameText(name, "Height") || SameText(name, "AnchorImage") ||
           SameText(name, "BackGroundImg");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    PublishMeterClasses();
    TMeter meter(nullptr);
    meter.SetBounds(0, 0, 60, 50);
    TModelPicture picture(meter.Model(), 60, 50, 1);

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string line(text.substr(start, end - start));
        start = end + 1;
        // Sizes stay small and no file is read: the point is the writes, not allocation.
        if (IsSizeOrFile(line))
            continue;
        try {
            ApplyPropertyAssignment(meter, line);
        } catch (const Exception&) {
        }
    }

    for (const std::string& path : ReadablePaths(meter)) {
        const std::string before = GetPropertyText(meter, path);
        try {
            SetPropertyText(meter, path, before);
        } catch (const Exception&) {
            std::abort();
        }
        if (GetPropertyText(meter, path) != before)
            std::abort();
    }
    return 0;
}
