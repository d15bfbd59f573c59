#pragma once
#pragma GCC visibility push(default)
#include <string>

#include "host/controls/classes.h"
#include "host/controls/control_types.h"
#include "host/graphics/color.h"

class TMeter;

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

    std::string ClassName() const override { return "TNeedleLayout"; }

    // Takes over every look setting of another TNeedleLayout (OnChange stays bound to
    // this layout's owner, and no notification is sent); other sources are refused by
    // the inherited Assign.
    void Assign(const TPersistent& source) override;

    int HeadSize() const { return FHeadSize; }
    void SetHeadSize(int value);
    // Full opening angle of the head in degrees, clamped to 0..180.
    int HeadAngle() const { return FHeadAngle; }
    void SetHeadAngle(int value);
    int HeadMidLeng() const { return FHeadMidLeng; }
    void SetHeadMidLeng(int value);
    int Thickness() const { return FThickness; }
    void SetThickness(int value);
    TColor ColorBody() const { return FColorBody; }
    void SetColorBody(TColor value);
    TColor ColorOutline() const { return FColorOutline; }
    void SetColorOutline(TColor value);
    // Needle length in percent of the scale radius less 4, clamped to 0..100.
    int PercentNeedleLength() const { return FPercentNeedleLength; }
    void SetPercentNeedleLength(int value);
    int ShadowDx() const { return FShadowDx; }
    void SetShadowDx(int value);
    int ShadowDy() const { return FShadowDy; }
    void SetShadowDy(int value);
    TColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(TColor value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);

    // Called after every effective change; a plain member, writing it notifies nobody.
    TNotifyEvent OnChange;

private:
    friend class TMeter;  // fills a new layout's fields directly, without notification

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

#pragma GCC visibility pop
