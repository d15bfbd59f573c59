#pragma once
#pragma GCC visibility push(default)
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "torvane/host/controls/classes.h"
#include "torvane/host/controls/control_types.h"
#include "torvane/host/controls/string_list.h"
#include "torvane/host/graphics/color.h"

namespace torvane {

// What a marker on the scale shows.
enum TMarkerKind : std::uint8_t {
    mkValue,  // stays at its Value: a target or set point
    mkPeak,   // the highest Value of the meter written since a reset or a write of its own Value
    mkValley  // the lowest such Value
};
// How a marker is drawn.
enum TMarkerShape : std::uint8_t {
    msTriangle,  // a triangle pointing at the scale rim
    msLine,      // a line across the scale, Size pixels long
    msDot        // a disc Size pixels across
};
// Which side of the scale rim a marker stands on.
enum TMarkerPlacement : std::uint8_t { mpOutside, mpInside };

// One marker on a meter's scale. Every setter that stores a new value calls OnChange
// (the owning meter repaints); writing the value already stored does nothing.
class TMeterMarker : public TPersistent {
public:
    TMeterMarker() = default;
    TMeterMarker(const TMeterMarker&) = delete;
    TMeterMarker& operator=(const TMeterMarker&) = delete;

    // "TMeterMarker", the name a stored description gives the class.
    std::string ClassName() const override { return "TMeterMarker"; }
    // Takes over every setting of another TMeterMarker (OnChange stays), without notification.
    void Assign(const TPersistent& source) override;

    // A fixed value, or a tell-tale following the meter's highest or lowest Value.
    TMarkerKind Kind() const { return FKind; }
    void SetKind(TMarkerKind value);
    // Where on the scale the marker stands; a tell-tale starts following from here.
    double Value() const { return FValue; }
    void SetValue(double value);
    // Triangle, line or dot.
    TMarkerShape Shape() const { return FShape; }
    void SetShape(TMarkerShape value);
    // Size in pixels, clamped to 1..64 (a triangle's height and base, a line's length, a dot's diameter).
    int Size() const { return FSize; }
    void SetSize(int value);
    // The marker's colour (outline and fill).
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    // Outside (the default) or inside the scale rim.
    TMarkerPlacement Placement() const { return FPlacement; }
    void SetPlacement(TMarkerPlacement value);
    // Draws the marker (a hidden tell-tale still follows the value).
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);

    // Called after every effective change.
    TNotifyEvent OnChange;

private:
    friend class TMeterModel;  // moves tell-tales with the value, without notification

    template <class T>
    void Change(T& field, T value);

    TMarkerKind FKind = mkValue;
    double FValue = 0;
    TMarkerShape FShape = msTriangle;
    int FSize = 8;
    TColor FColor = clRed;
    TMarkerPlacement FPlacement = mpOutside;
    bool FVisible = true;
};

// The markers of a meter, in drawing order: at most kMaxMarkers. Adding, deleting and
// assigning call OnChange once.
class TMeterMarkers : public TPersistent {
public:
    // The most markers a meter holds; one more is refused.
    static constexpr int kMaxMarkers = 256;

    TMeterMarkers() = default;
    TMeterMarkers(const TMeterMarkers&) = delete;
    TMeterMarkers& operator=(const TMeterMarkers&) = delete;

    // "TMeterMarkers".
    std::string ClassName() const override { return "TMeterMarkers"; }
    // Takes over the markers of another TMeterMarkers (copies; OnChange stays with this one).
    void Assign(const TPersistent& source) override;

    // How many markers there are.
    int Count() const { return static_cast<int>(FItems.size()); }
    // Marker i; EListError outside 0..Count-1.
    TMeterMarker& Items(int i);
    const TMeterMarker& Items(int i) const;
    // A new marker with the default settings at the end; more than kMaxMarkers raise EConvertError.
    TMeterMarker& Add();
    // Removes marker i.
    void Delete(int i);
    // Removes every marker.
    void Clear();

    // Called after every effective change of the list or of one of its markers.
    TNotifyEvent OnChange;

private:
    void DoChange();
    void Bind(TMeterMarker& marker);

    std::vector<std::unique_ptr<TMeterMarker>> FItems;
};

}  // namespace torvane

#pragma GCC visibility pop
