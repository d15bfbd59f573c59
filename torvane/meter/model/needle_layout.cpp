/*
 * Stores the look of one needle and tells its owner through OnChange when a setter changes it.
 * Plain values go through Change, which compares, stores and notifies; limited ones are clamped
 * first. SetPath and SetImage also keep derived data, the parsed figures and the loaded bitmap,
 * and do the parsing or loading before they store anything. Assign copies settings and derived
 * data together without notifying.
 */
#include "torvane/meter/model/needle_layout.h"

#include <algorithm>
#include <cstdint>
#include <utility>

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
    FShape = other->FShape;
    FTailLength = other->FTailLength;
    // The text goes with its figures, and the image name with its bitmap and alpha flag, so
    // nothing is parsed or read from disk again.
    FPath = other->FPath;
    *FParsedPath = *other->FParsedPath;
    FImage = other->FImage;
    FImageBitmap->Assign(*other->FImageBitmap);
    FImageAlpha = other->FImageAlpha;
    FPivotX = other->FPivotX;
    FPivotY = other->FPivotY;
}

void TNeedleLayout::DoChange()
{
    if (OnChange)
        OnChange(this);
}

template <class T>
void TNeedleLayout::Change(T& field, T value)
{
    // This return also ends the recursion when an OnChange handler writes the same value back.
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
    // Clamping comes first: writing 200 while 180 is stored compares 180 with 180 and notifies
    // nobody.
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
void TNeedleLayout::SetShape(TNeedleShape value) { Change(FShape, value); }
void TNeedleLayout::SetTailLength(int value) { Change(FTailLength, std::clamp(value, 0, 100)); }

// Parsed before anything is stored, so that a refused text leaves the old path.
void TNeedleLayout::SetPath(const std::string& value)
{
    if (value == FPath)
        return;
    TNeedlePath parsed = ParseNeedlePath(value);
    // Copying the string can still throw, moving the figures cannot; in this order text and
    // figures stay in step.
    FPath = value;
    *FParsedPath = std::move(parsed);
    DoChange();
}

// Loaded into a bitmap of its own first, so that a file that cannot be read leaves the old image.
void TNeedleLayout::SetImage(const std::string& value)
{
    auto loaded = std::make_unique<TBitmap>();
    // An empty name skips the load, and the fresh bitmap then replaces the old picture.
    if (!value.empty())
        loaded->LoadFromFile(value);
    bool alpha = false;
    // The scan stops at the first fourth byte that is not 0. A 32-bit picture with 0 in all of
    // them counts as opaque; read as alpha, those zeros would make it wholly transparent.
    if (loaded->PixelFormat() == pf32bit)
        for (int y = 0; y < loaded->Height() && !alpha; ++y) {
            const std::uint8_t* row = std::as_const(*loaded).ScanLine(y);
            for (int x = 0; x < loaded->Width() && !alpha; ++x)
                alpha = row[4 * x + 3] != 0;
        }
    FImage = value;
    // The old bitmap object is destroyed here, so a reference taken earlier from ImageBitmap()
    // must not be used after this.
    FImageBitmap = std::move(loaded);
    FImageAlpha = alpha;
    DoChange();
}

void TNeedleLayout::SetPivotX(int value) { Change(FPivotX, value); }
void TNeedleLayout::SetPivotY(int value) { Change(FPivotY, value); }

}  // namespace torvane
