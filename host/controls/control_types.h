/*
 * Supplies the small value types and callback signatures that the controls share for alignment,
 * dragging, mouse input and pointer shapes. The events are std::function objects, empty until
 * assigned, so code that raises one has to test it first. Each passes the sender first, and a
 * handler answers through reference parameters: Accept for a drag over a target, DragObject for
 * the start of a drag. The visibility push at the top must stay paired with the pop at the end, or
 * the setting leaks into whatever includes this header.
 */
#pragma once
#pragma GCC visibility push(default)
#include <cstdint>
#include <functional>

#include "host/controls/classes.h"
#include "host/controls/shift_state.h"

// These enumerations are unscoped, so their values share one namespace; the two-letter prefixes
// keep alLeft and mbLeft apart.
enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TDragMode : std::uint8_t { dmManual, dmAutomatic };
enum TDragKind : std::uint8_t { dkDrag, dkDock };
enum TDragState : std::uint8_t { dsDragEnter, dsDragLeave, dsDragMove };
enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };
enum THelpType : std::uint8_t { htKeyword, htContext };

// A mouse pointer shape: the built-in shapes are 0 and negative numbers.
using TCursor = std::int16_t;
// The numbering has gaps, with no name for -5 or -17, so lying between crSizeAll and crDefault
// does not prove that a number is a named shape.
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;

// What a drag carries besides its source control; a handler of OnStartDrag may supply one.
class TDragObject : public TObject {
public:
    std::string ClassName() const override { return "TDragObject"; }
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TDragOverEvent =
    std::function<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;
using TStartDragEvent = std::function<void(TObject* Sender, TDragObject*& DragObject)>;

#pragma GCC visibility pop
