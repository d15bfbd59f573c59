/*
 * Checks a "Name=value" line against the size and position limits before it is written to the
 * meter. Names other than the four bounds, values that do not parse and values that are not
 * integers pass through untouched. A size must also give a drawable picture together with the
 * meter's other side.
 */
#include "demo/value_bounds.h"

#include <strings.h>

#include "torvane/host/controls/forms.h"
#include "torvane/host/controls/stored_value.h"
#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/device_scale.h"

namespace torvane {

namespace {

bool Is(std::string_view name, const char* property)
{
    // Lengths are compared first, or the prefix "Wid" would match "Width".
    return name.size() == std::char_traits<char>::length(property) &&
           ::strncasecmp(name.data(), property, name.size()) == 0;
}

// The nearest form up the parent chain decides; a control outside any form counts as scale 1.
double FormScale(const TControl& control)
{
    for (const TControl* c = &control; c; c = c->Parent())
        if (const auto* form = dynamic_cast<const TForm*>(c))
            return form->Scale();
    return 1;
}

}  // namespace

void RequireBoundsWithinLimits(const TMeter& meter, std::string_view assignment)
{
    const std::size_t eq = assignment.find('=');
    const std::string_view name = TrimmedLine(assignment.substr(0, eq));
    const bool side = Is(name, "Width") || Is(name, "Height");
    if (!side && !Is(name, "Left") && !Is(name, "Top"))
        return;
    TStoredValue value;
    try {
        value = ParseStoredValue(assignment.substr(eq + 1));
    } catch (const Exception&) {
        return;  // the write itself reports it
    }
    if (value.Type != vaInteger)
        return;
    const std::int64_t n = value.Integer;
    const std::string limit = std::to_string(MaxValuesSide);
    // The limit itself is allowed: 16384 passes, 16385 throws.
    if (side && n > MaxValuesSide)
        throw Exception(std::string(name) + " " + std::to_string(n) + " is more than the limit of " + limit +
                        " pixels");
    if (!side && (n < -MaxValuesSide || n > MaxValuesSide))
        throw Exception(std::string(name) + " " + std::to_string(n) + " is outside the limit of -" + limit + " to " +
                        limit + " pixels");
    if (!side || n <= 0)
        return;
    const double scale = FormScale(meter);
    // The side not being assigned keeps its current length, so the order of Width and Height lines
    // can matter.
    const std::int64_t width = Is(name, "Width") ? n : meter.Width();
    const std::int64_t height = Is(name, "Height") ? n : meter.Height();
    // Multiplied in 64 bits: two device sides of 49152 make 2415919104, beyond a 32-bit int.
    if (static_cast<std::int64_t>(DeviceLength(static_cast<int>(width), scale)) *
            DeviceLength(static_cast<int>(height), scale) >
        kBitmapMaxPixels)
        throw Exception(std::string(name) + " " + std::to_string(n) + " makes the meter too large to draw at scale " +
                        std::to_string(scale).substr(0, 4));
}

}  // namespace torvane
