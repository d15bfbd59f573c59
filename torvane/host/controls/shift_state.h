#pragma once
#pragma GCC visibility push(default)
#include <cstdint>
#include <functional>

#include "torvane/host/controls/small_set.h"

namespace torvane {

// Modifier keys and mouse buttons held during an input event, in this order: ssRight is
// element 4, the bit of value 16.
enum TShiftStateItem : std::uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
// The set of modifier keys and buttons held.
using TShiftState = TSet<TShiftStateItem>;

// Key flags of a mouse message.
constexpr std::uint32_t MK_LBUTTON = 0x0001;
constexpr std::uint32_t MK_RBUTTON = 0x0002;
constexpr std::uint32_t MK_SHIFT = 0x0004;
constexpr std::uint32_t MK_CONTROL = 0x0008;
constexpr std::uint32_t MK_MBUTTON = 0x0010;

// The shift state of a mouse message's key flags. Mouse messages carry no Alt flag, so
// ssAlt comes from the keyboard state at the moment of the call.
TShiftState KeysToShiftState(std::uint32_t keys);

// Whether the Alt key is down right now. The application backend installs the real
// query; until then (and in tests that set their own) Alt counts as up.
using TAltKeyQuery = std::function<bool()>;
// Installs the query behind AltKeyDown (nullptr: Alt counts as up).
void SetAltKeyQuery(TAltKeyQuery query);
// The Alt key is down, as the installed query says.
bool AltKeyDown();

}  // namespace torvane

#pragma GCC visibility pop
