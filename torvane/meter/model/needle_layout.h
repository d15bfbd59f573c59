#pragma once
#pragma GCC visibility push(default)
#include <string>

#include "torvane/host/controls/classes.h"
#include "torvane/host/controls/control_types.h"
#include "torvane/host/graphics/color.h"

namespace torvane {

class TMeterModel;

// The look of one needle of a TMeter: arrow head, shaft, colours, shadow and visibility.
//
// A fresh layout holds 0 in every number and colour, False in Visible and no OnChange;
// the owning meter fills it in directly when it creates it. Every setter that stores a
// new value calls DoChange once afterwards, so that the owner repaints; writing the value
// already stored does nothing. HeadAngle and PercentNeedleLength clamp before they compare.
class TNeedleLayout : public TPersistent {
public:
    TNeedleLayout() = default;
    TNeedleLayout(const TNeedleLayout&) = delete;
    TNeedleLayout& operator=(const TNeedleLayout&) = delete;

    // "TNeedleLayout", the name a stored description gives the class.
    std::string ClassName() const override { return "TNeedleLayout"; }

    // Takes over every look setting of another TNeedleLayout (OnChange stays bound to
    // this layout's owner, and no notification is sent); other sources are refused by
    // the inherited Assign.
    void Assign(const TPersistent& source) override;

    // Length in pixels of the arrow head, from the tip back to its barbs.
    int HeadSize() const { return FHeadSize; }
    void SetHeadSize(int value);
    // Full opening angle of the head in degrees, clamped to 0..180.
    int HeadAngle() const { return FHeadAngle; }
    void SetHeadAngle(int value);
    // Distance in pixels from the tip to the waist where the head meets the shaft.
    int HeadMidLeng() const { return FHeadMidLeng; }
    void SetHeadMidLeng(int value);
    // Width in pixels of the shaft.
    int Thickness() const { return FThickness; }
    void SetThickness(int value);
    // Fill colour of the needle.
    TColor ColorBody() const { return FColorBody; }
    void SetColorBody(TColor value);
    // Colour of the needle's outline.
    TColor ColorOutline() const { return FColorOutline; }
    void SetColorOutline(TColor value);
    // Needle length in percent of the scale radius less 4, clamped to 0..100.
    int PercentNeedleLength() const { return FPercentNeedleLength; }
    void SetPercentNeedleLength(int value);
    // The shadow lies ShadowDx pixels left of the needle (with ShadowDy 0 too: no shadow).
    int ShadowDx() const { return FShadowDx; }
    void SetShadowDx(int value);
    // The shadow lies ShadowDy pixels above the needle.
    int ShadowDy() const { return FShadowDy; }
    void SetShadowDy(int value);
    // Colour of the shadow.
    TColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(TColor value);
    // Draws the needle; a hidden main needle also leaves the lamps and limit events alone.
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);

    // Called after every effective change; a plain member, writing it notifies nobody.
    TNotifyEvent OnChange;

private:
    friend class TMeterModel;  // fills a new layout's fields directly, without notification

    void DoChange();
    template <class T>
    void Change(T& field, T value);

    TColor FColorBody = 0;
    TColor FColorOutline = 0;
    int FHeadSize = 0;
    int FThickness = 0;
    int FPercentNeedleLength = 0;
    int FHeadAngle = 0;
    int FHeadMidLeng = 0;
    int FShadowDx = 0;
    int FShadowDy = 0;
    TColor FShadowColor = 0;
    bool FVisible = false;
};

}  // namespace torvane

#pragma GCC visibility pop
