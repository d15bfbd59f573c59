#pragma once
#pragma GCC visibility push(default)
#include <cstdint>
#include <memory>
#include <string>

#include "torvane/host/controls/classes.h"
#include "torvane/host/controls/control_types.h"
#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/color.h"
#include "torvane/meter/model/needle_path.h"

namespace torvane {

class TMeterModel;

// What a needle looks like. Every shape is drawn in the needle's own frame (the pivot at
// the dial centre, pointing at the value) in ColorBody with a ColorOutline outline, after
// its shadow when the layout has a shadow offset; TailLength extends all but nsImage
// behind the pivot.
enum TNeedleShape : std::uint8_t {
    nsArrow,     // the classic arrow: head, waist and shaft (HeadSize, HeadAngle, HeadMidLeng, Thickness)
    nsLine,      // a bar Thickness pixels wide
    nsTapered,   // a blade from Thickness pixels at the pivot to a point at the tip
    nsTriangle,  // a triangle from a base HeadSize pixels wide at the pivot to the tip
    nsPath,      // the figures of Path, in percent of the needle's length
    nsImage      // the picture of Image, its pixel (PivotX, PivotY) on the dial centre
};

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

    // How the needle is drawn (nsArrow by default: the classic arrow).
    TNeedleShape Shape() const { return FShape; }
    void SetShape(TNeedleShape value);
    // Length behind the pivot of a counterweight, in percent of the needle's length,
    // clamped to 0..100 (every shape but nsImage).
    int TailLength() const { return FTailLength; }
    void SetTailLength(int value);
    // SVG path data of an nsPath needle (see ParseNeedlePath): the pivot at the origin,
    // the needle along +x, 100 units the needle's length. A text that does not parse
    // raises ENeedlePath naming the fault and its position, and the path stays as it was;
    // an empty text draws nothing.
    const std::string& Path() const { return FPath; }
    void SetPath(const std::string& value);
    // The figures of Path as parsed.
    const TNeedlePath& ParsedPath() const { return *FParsedPath; }
    // The picture file of an nsImage needle (BMP, or PNG with its alpha channel), one
    // pixel of it a logical pixel, the needle along the picture's +x. A file that cannot
    // be read raises the loader's error and the image stays as it was; an empty name
    // clears it. Every write of a name loads the file again.
    const std::string& Image() const { return FImage; }
    void SetImage(const std::string& value);
    // The loaded picture (empty without one).
    const TBitmap& ImageBitmap() const { return *FImageBitmap; }
    // The loaded picture is 32 bits with an alpha channel in its fourth bytes (premultiplied
    // colours; some fourth byte is not 0); otherwise it is opaque.
    bool ImageHasAlpha() const { return FImageAlpha; }
    // The pixel column of the picture that lies on the dial centre (outside it is allowed).
    int PivotX() const { return FPivotX; }
    void SetPivotX(int value);
    // The pixel row of the picture that lies on the dial centre.
    int PivotY() const { return FPivotY; }
    void SetPivotY(int value);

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
    TNeedleShape FShape = nsArrow;
    int FTailLength = 0;
    std::string FPath;
    std::unique_ptr<TNeedlePath> FParsedPath = std::make_unique<TNeedlePath>();
    std::string FImage;
    std::unique_ptr<TBitmap> FImageBitmap = std::make_unique<TBitmap>();
    bool FImageAlpha = false;
    int FPivotX = 0;
    int FPivotY = 0;
};

}  // namespace torvane

#pragma GCC visibility pop
