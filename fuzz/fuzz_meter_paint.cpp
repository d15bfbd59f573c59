// A meter built from the input, its model drawn by a renderer onto a picture of up to a
// few hundred pixels at a device scale of 1 to 2 after every change: writes of every
// published property through the registry of a parentless meter with hostile numbers (the
// ends of the int range, huge, tiny and negative doubles, random bits), some as text from
// the input, and hooks that write properties while the model is drawn (or none, so that
// value writes take the repaint of the changed boxes only). Any failure must be an
// Exception, never a crash, a leak or undefined behaviour.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/model_picture.h"
#include "torvane/host/controls/published.h"
#include "torvane/meter/meter.h"

using namespace torvane;

namespace {

struct TTarget {
    std::string Path;
    const TPropInfo* Info = nullptr;
};

// Every writable property of the meter and of the objects it owns, by path. The two
// image names are left out: they would read files named by the input.
std::vector<TTarget> Targets(TMeter& meter)
{
    std::vector<TTarget> targets;
    const TPublishedObject view = PublishedObject(meter);
    for (const TPropInfo* p : view.Class->Properties()) {
        if (p->Name == "AnchorImage" || p->Name == "BackGroundImg" || p->Kind == pkEvent)
            continue;
        if (p->Kind != pkClass) {
            targets.push_back({p->Name, p});
            continue;
        }
        void* self = view.Object;
        view.Class->FindProperty(p->Name, self);
        const TPublishedObject sub = p->SubObject(self);
        for (const TPropInfo* q : sub.Class->Properties())
            if (q->Kind != pkClass && q->Kind != pkEvent)
                targets.push_back({p->Name + "." + q->Name, q});
    }
    return targets;
}

std::int64_t HostileInteger(FuzzedDataProvider& in)
{
    static const std::int64_t edges[] = {0,          1,         -1,      2,           100,
                                         -100,       INT_MAX,   INT_MIN, INT_MAX - 1, INT_MIN + 1,
                                         1610612736, 536870912, 65535,   0xFFFFFF,    0x7FFFFFFF};
    return in.ConsumeBool() ? in.PickValueInArray(edges) : in.ConsumeIntegral<std::int32_t>();
}

double HostileDouble(FuzzedDataProvider& in)
{
    // clang-format off
    static const double edges[] = {0.0, -0.0, 1.0, -1.0, 1e-100, 1.1e-100, 1e-300, 5e-324, -5e-324,
                                   1e308, -1e308, 1.7976931348623157e308, -1.7976931348623157e308,
                                   0.5, 1e10, -1e10, 100.0, 2147483648.0};
    // clang-format on
    switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0: return in.PickValueInArray(edges);
    case 1: return in.ConsumeFloatingPointInRange(-1000.0, 1000.0);
    default: {
        const double d = std::bit_cast<double>(in.ConsumeIntegral<std::uint64_t>());
        return std::isfinite(d) ? d : 0.0;
    }
    }
}

TStoredValue HostileValue(FuzzedDataProvider& in, const TTarget& target)
{
    // The size stays small: the point is to paint, not to allocate.
    if (target.Path == "Width" || target.Path == "Height")
        return TStoredValue::OfInteger(in.ConsumeIntegralInRange(-10, 400));
    switch (target.Info->Kind) {
    case pkInteger: return TStoredValue::OfInteger(HostileInteger(in));
    case pkFloat: return TStoredValue::OfFloat(HostileDouble(in));
    case pkBoolean: return TStoredValue::OfIdent(in.ConsumeBool() ? "True" : "False");
    case pkString: return TStoredValue::OfString(in.ConsumeRandomLengthString(16));
    default: break;
    }
    // Enumerations, colours, sets and the rest: whatever the input says, as text.
    try {
        return ParseStoredValue(in.ConsumeRandomLengthString(24));
    } catch (const Exception&) {
        return TStoredValue::OfInteger(HostileInteger(in));
    }
}

struct TWrite {
    const TTarget* Target;
    TStoredValue Value;
};

void Apply(TMeter& meter, const TWrite& write)
{
    try {
        SetPropertyValue(meter, write.Target->Path, write.Value);
    } catch (const Exception&) {  // a refused value, a name that is no identifier
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    PublishMeterClasses();
    FuzzedDataProvider in(data, size);
    const int width = in.ConsumeIntegralInRange(1, 300);
    const int height = in.ConsumeIntegralInRange(1, 300);
    // A device scale of 1 to 2 in quarters: the native rasterisers and their rounding.
    const double scale = 1 + 0.25 * in.ConsumeIntegralInRange(0, 4);
    TMeter meter(nullptr);
    TModelPicture picture(meter.Model(), width, height, scale);
    const std::vector<TTarget> targets = Targets(meter);
    try {
        meter.SetBounds(static_cast<int>(HostileInteger(in)), static_cast<int>(HostileInteger(in)),
                        in.ConsumeIntegralInRange(0, 400), in.ConsumeIntegralInRange(0, 400));

        // Writes the hooks make while the meter paints, each hook at most once per paint
        // level, so that a hook's own repaint does not recurse for ever.
        std::vector<TWrite> hookWrites;
        for (int i = in.ConsumeIntegralInRange(0, 4); i > 0; --i) {
            const TTarget& t = targets[in.ConsumeIntegralInRange<std::size_t>(0, targets.size() - 1)];
            hookWrites.push_back({&t, HostileValue(in, t)});
        }
        int depth = 0;
        std::size_t next = 0;
        const auto hookWrite = [&] {
            if (depth > 1 || hookWrites.empty())
                return;
            ++depth;
            try {
                Apply(meter, hookWrites[next++ % hookWrites.size()]);
            } catch (...) {
                --depth;
                throw;
            }
            --depth;
        };
        // Without the paint hooks a value write redraws only the boxes that changed; with
        // them every repaint draws the whole meter. The hooks are the picture's, not the
        // meter's events: a parentless meter with a hook would draw as well.
        const bool paintHooks = in.ConsumeBool();
        const bool claimNeedles = in.ConsumeBool();
        const std::string label = in.ConsumeRandomLengthString(12);
        const TmtBeforeDrawScaleLabelEvent labelHook = [&](TObject*, TCanvas&, std::string& text, int, int) {
            text = label + text;
            hookWrite();
        };
        const TBeforeDrawNeedleEvent needleHook = [&](TObject*, TCanvas& canvas, bool& drawn) {
            drawn = claimNeedles;
            canvas.MoveTo(0, 0);
            canvas.LineTo(INT_MAX, INT_MIN);
            hookWrite();
        };
        const TMeterRenderedEvent renderedHook = [&](TObject*, TCanvas& canvas) {
            canvas.TextOut(INT_MAX - 5, 3, label);
            hookWrite();
        };
        if (paintHooks)
            picture.Hooks = {&meter, &labelHook, &needleHook, &renderedHook, nullptr};
        meter.OnOverFlow = [&](TObject*) { hookWrite(); };
        meter.OnUnderFlow = [&](TObject*) { hookWrite(); };
        meter.OnNormalRange = [&](TObject*) { hookWrite(); };

        while (in.remaining_bytes() > 0) {
            const TTarget& t = targets[in.ConsumeIntegralInRange<std::size_t>(0, targets.size() - 1)];
            const bool size = t.Path == "Width" || t.Path == "Height";
            if (!size && in.ConsumeIntegralInRange(0, 7) == 0) {
                try {
                    SetPropertyText(meter, t.Path, in.ConsumeRandomLengthString(32));
                } catch (const Exception&) {
                }
            } else {
                Apply(meter, {&t, HostileValue(in, t)});
            }
        }
        picture.Draw();
    } catch (const Exception&) {
    }
    return 0;
}
