#pragma once
#pragma GCC visibility push(default)
#include <cstdint>

namespace torvane {

// Mouse message numbers, as the backend delivers them to a control.
constexpr std::uint32_t WM_MOUSEMOVE = 0x0200;
constexpr std::uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr std::uint32_t WM_LBUTTONUP = 0x0202;
constexpr std::uint32_t WM_LBUTTONDBLCLK = 0x0203;
constexpr std::uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr std::uint32_t WM_RBUTTONUP = 0x0205;
constexpr std::uint32_t WM_RBUTTONDBLCLK = 0x0206;
constexpr std::uint32_t WM_MBUTTONDOWN = 0x0207;
constexpr std::uint32_t WM_MBUTTONUP = 0x0208;
constexpr std::uint32_t WM_MBUTTONDBLCLK = 0x0209;

// A mouse message: the pointer in the receiving control's client coordinates, 16-bit
// signed (reading XPos or YPos as int widens it with its sign), and the MK_ key flags.
struct TWMMouse {
    std::uint32_t Msg = WM_MOUSEMOVE;  // which message: WM_MOUSEMOVE, WM_LBUTTONDOWN, ...
    std::uint32_t Keys = 0;            // MK_ flags of the buttons and keys held
    std::int16_t XPos = 0;             // pointer column in the control's client area
    std::int16_t YPos = 0;             // pointer row in the control's client area
    std::intptr_t Result = 0;          // the receiver's answer (unused by mouse messages)
};
// The mouse-move message.
using TWMMouseMove = TWMMouse;

// The message as the platform packs it: the position in the low (x) and high (y) word of
// `pos`. Positions beyond 16 bits keep their low 16 bits, as the platform's do.
constexpr TWMMouse MakeMouseMessage(std::uint32_t msg, std::uint32_t keys, std::uint32_t pos)
{
    TWMMouse m;
    m.Msg = msg;
    m.Keys = keys;
    m.XPos = static_cast<std::int16_t>(static_cast<std::uint16_t>(pos & 0xFFFFu));
    m.YPos = static_cast<std::int16_t>(static_cast<std::uint16_t>(pos >> 16));
    return m;
}

// Packs client coordinates into the position word of a mouse message.
constexpr std::uint32_t MakeMousePos(int x, int y)
{
    return (static_cast<std::uint32_t>(x) & 0xFFFFu) | ((static_cast<std::uint32_t>(y) & 0xFFFFu) << 16);
}

}  // namespace torvane

#pragma GCC visibility pop
