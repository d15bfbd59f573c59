#include "torvane/meter/model/needle_layout.h"

namespace torvane {

void TNeedleLayout::Assign(const TPersistent& source)
{
    const auto* other = dynamic_cast<const TNeedleLayout*>(&source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    FHeadSize = other->FHeadSize;
    FHeadAngle = other->FHeadAngle;
    FHeadMidLeng = other->FHeadMidLeng;
    FThickness = other->FThickness;
    FColorBody = other->FColorBody;
    FColorOutline = other->FColorOutline;
    FPercentNeedleLength = other->FPercentNeedleLength;
    FShadowDx = other->FShadowDx;
    FShadowDy = other->FShadowDy;
    FShadowColor = other->FShadowColor;
    FVisible = other->FVisible;
}

void TNeedleLayout::DoChange()
{
    if (OnChange)
        OnChange(this);
}

template <class T>
void TNeedleLayout::Change(T& field, T value)
{
    if (field == value)
        return;
    field = value;
    DoChange();
}

void TNeedleLayout::SetHeadSize(int value) { Change(FHeadSize, value); }

void TNeedleLayout::SetHeadAngle(int value)
{
    if (value > 180)
        value = 180;
    if (value < 0)
        value = 0;
    Change(FHeadAngle, value);
}

void TNeedleLayout::SetHeadMidLeng(int value) { Change(FHeadMidLeng, value); }
void TNeedleLayout::SetThickness(int value) { Change(FThickness, value); }
void TNeedleLayout::SetColorBody(TColor value) { Change(FColorBody, value); }
void TNeedleLayout::SetColorOutline(TColor value) { Change(FColorOutline, value); }

void TNeedleLayout::SetPercentNeedleLength(int value)
{
    if (value < 0)
        value = 0;
    if (value > 100)
        value = 100;
    Change(FPercentNeedleLength, value);
}

void TNeedleLayout::SetShadowDx(int value) { Change(FShadowDx, value); }
void TNeedleLayout::SetShadowDy(int value) { Change(FShadowDy, value); }
void TNeedleLayout::SetShadowColor(TColor value) { Change(FShadowColor, value); }
void TNeedleLayout::SetVisible(bool value) { Change(FVisible, value); }

}  // namespace torvane
