// Names of the meter's enumeration values for the names and printouts of test table rows.
#pragma once

#include <iterator>
#include <ostream>
#include <string>

#include "torvane/meter/model/meter_types.h"

namespace torvane {

inline std::string LayoutName(TMeterLayout layout)
{
    static const char* const names[] = {"mlCirc90", "mlCirc120", "mlCirc180", "mlCirc270", "mlCirc300", "mlCirc360"};
    return layout < std::size(names) ? names[layout] : "ml" + std::to_string(static_cast<int>(layout));
}

inline std::string FrameStyleName(TFrameStyle style)
{
    static const char* const names[] = {"fsNone", "fsSimple", "fsLowered", "fsRaised", "fsEmbossed", "fsEngraved"};
    return style < std::size(names) ? names[style] : "fs" + std::to_string(static_cast<int>(style));
}

// Found by GoogleTest's printer through the enumeration's namespace.
inline void PrintTo(TMeterLayout layout, std::ostream* os) { *os << LayoutName(layout); }

}  // namespace torvane
