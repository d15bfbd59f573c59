/*
 * Builds a shift state from a mouse message's key flags and adds Alt from a replaceable query held
 * in one static.
 */
#include "torvane/host/controls/shift_state.h"

#include <utility>

namespace torvane {

namespace {
TAltKeyQuery& AltQuery()
{
    // Built on first use, so installing a query does not depend on the order of static
    // initialisation.
    static TAltKeyQuery query;
    return query;
}
}  // namespace

void SetAltKeyQuery(TAltKeyQuery query) { AltQuery() = std::move(query); }

bool AltKeyDown() { return AltQuery() && AltQuery()(); }

TShiftState KeysToShiftState(std::uint32_t keys)
{
    TShiftState shift;
    if (keys & MK_SHIFT)
        shift.Include(ssShift);
    if (keys & MK_CONTROL)
        shift.Include(ssCtrl);
    if (keys & MK_LBUTTON)
        shift.Include(ssLeft);
    if (keys & MK_RBUTTON)
        shift.Include(ssRight);
    if (keys & MK_MBUTTON)
        shift.Include(ssMiddle);
    if (AltKeyDown())
        shift.Include(ssAlt);
    return shift;
}

}  // namespace torvane
