#pragma once
#pragma GCC visibility push(default)
#include <cstdint>
#include <functional>

#include "torvane/host/controls/classes.h"
#include "torvane/host/controls/shift_state.h"

namespace torvane {

// Where a control docks in its parent.
enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
// Whether a left press drags the control by itself.
enum TDragMode : std::uint8_t { dmManual, dmAutomatic };
// Whether dragging moves data or docks the control.
enum TDragKind : std::uint8_t { dkDrag, dkDock };
// Where a drag is against a target: entering, leaving, moving over it.
enum TDragState : std::uint8_t { dsDragEnter, dsDragLeave, dsDragMove };
// A mouse button.
enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };
// Whether help is found by keyword or by number.
enum THelpType : std::uint8_t { htKeyword, htContext };

// A mouse pointer shape: the built-in shapes are 0 and negative numbers.
using TCursor = std::int16_t;
// The built-in pointer shapes.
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
    // "TDragObject".
    std::string ClassName() const override { return "TDragObject"; }
};

// An event that only says that something happened; Sender is the object it happened to.
using TNotifyEvent = std::function<void(TObject* Sender)>;
// A button event: which button, the keys and buttons held, and the pointer in client coordinates.
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
// A pointer move: the keys and buttons held, and the pointer in client coordinates.
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
// Something dragged (Source) is over the control at (X, Y): set Accept to take a drop.
using TDragOverEvent =
    std::function<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
// Source was dropped on the control at (X, Y).
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
// The drag of the control ended over Target (nullptr: nothing took it) at (X, Y).
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;
// A drag of the control starts; the handler may supply a drag object.
using TStartDragEvent = std::function<void(TObject* Sender, TDragObject*& DragObject)>;
// New bounds are about to be stored; a handler refuses them by throwing.
using TBoundsChangingEvent = std::function<void(TObject* Sender, int Left, int Top, int Width, int Height)>;

}  // namespace torvane

#pragma GCC visibility pop
