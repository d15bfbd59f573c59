/*
 * Paints a caption inside its box and, with AutoSize, fits the box to the caption. A setter that
 * gets the current value stops early; one that changes the text's extent goes through TextChanged,
 * which repaints and then resizes. AdjustBounds and Paint break lines with the same WrapText call
 * and the same font, so the measured height fits the lines drawn.
 */
#include "torvane/host/controls/label.h"

#include <algorithm>

#include "torvane/host/controls/forms.h"
#include "torvane/host/controls/text_wrap.h"

namespace torvane {

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 65, 17); }

void TLabel::SetCaption(const std::string& value)
{
    if (value == FCaption)
        return;
    FCaption = value;
    TextChanged();
}

void TLabel::SetAlignment(TAlignment value)
{
    if (value == FAlignment)
        return;
    FAlignment = value;
    Invalidate();
}

void TLabel::SetLayout(TTextLayout value)
{
    if (value == FLayout)
        return;
    FLayout = value;
    Invalidate();
}

// Switching it off leaves the box at its current size, because AdjustBounds then returns at once.
void TLabel::SetAutoSize(bool value)
{
    if (value == FAutoSize)
        return;
    FAutoSize = value;
    AdjustBounds();
}

void TLabel::SetWordWrap(bool value)
{
    if (value == FWordWrap)
        return;
    FWordWrap = value;
    TextChanged();
}

void TLabel::SetTransparent(bool value)
{
    if (value == FTransparent)
        return;
    FTransparent = value;
    Invalidate();
}

void TLabel::SetColor(TColor value)
{
    FParentColor = false;
    if (value == FColor)
        return;
    FColor = value;
    Invalidate();
}

void TLabel::SetParentColor(bool value)
{
    if (value == FParentColor)
        return;
    FParentColor = value;
    Invalidate();
}

// A label without a parent shows its own colour even while ParentColor is set.
TColor TLabel::ShownColor() const { return FParentColor && Parent() ? ParentColorOf(*this) : FColor; }

void TLabel::FontChanged()
{
    TGraphicControl::FontChanged();
    AdjustBounds();
}

void TLabel::TextChanged()
{
    Invalidate();
    AdjustBounds();
}

// A measuring canvas of its own, so that sizing works with or without a surface.
void TLabel::AdjustBounds()
{
    if (!FAutoSize || ComponentState().Contains(csLoading) || ComponentState().Contains(csReading))
        return;
    TCanvas measure;
    measure.Font().Assign(Font());
    const auto lines =
        WrapText(FCaption, Width(), FWordWrap, [&](const std::string& s) { return measure.TextWidth(s); });
    int width = 0;
    for (const std::string& line : lines)
        width = std::max(width, measure.TextWidth(line));
    // "Wg" stands in for each line, so the line height doesn't depend on the letters present:
    // three lines of 13 pixels make 39. Paint steps by the same measure.
    const int height = static_cast<int>(lines.size()) * measure.TextHeight("Wg");
    SetBounds(Left(), Top(), FWordWrap ? Width() : width, height);
}

void TLabel::Paint()
{
    TCanvas& canvas = Canvas();
    if (!FTransparent) {
        canvas.Brush().SetColor(ShownColor());
        canvas.FillRect(ClientRect());
    }
    // With a clear brush the text brings no background of its own, which a transparent label
    // needs.
    canvas.Brush().SetStyle(bsClear);
    canvas.Font().Assign(Font());
    const auto lines =
        WrapText(FCaption, Width(), FWordWrap, [&](const std::string& s) { return canvas.TextWidth(s); });
    const int lineHeight = canvas.TextHeight("Wg");
    const int textHeight = lineHeight * static_cast<int>(lines.size());
    int y = 0;
    // Text taller than the box starts above it: height 20 with 30 pixels of text gives -5 when
    // centred and -10 at the bottom.
    if (FLayout == tlCenter)
        y = (Height() - textHeight) / 2;
    else if (FLayout == tlBottom)
        y = Height() - textHeight;
    for (const std::string& line : lines) {
        const int w = canvas.TextWidth(line);
        int x = 0;
        if (FAlignment == taCenter)
            x = (Width() - w) / 2;
        else if (FAlignment == taRightJustify)
            x = Width() - w;
        canvas.TextOut(x, y, line);
        y += lineHeight;
    }
    // The canvas outlives this call, so the brush is left solid for the next fill.
    canvas.Brush().SetStyle(bsSolid);
}

}  // namespace torvane
