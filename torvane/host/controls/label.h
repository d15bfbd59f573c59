#pragma once
#pragma GCC visibility push(default)
#include <cstdint>
#include <string>

#include "torvane/host/controls/controls.h"

namespace torvane {

// How a line of text sits across its box.
enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
// How text sits down its box.
enum TTextLayout : std::uint8_t { tlTop, tlCenter, tlBottom };

// A text on the form, drawn like a classic label: the box in Color (unless Transparent),
// then the lines of the caption from the top in the label's font, each aligned on its
// own. With WordWrap the caption breaks at blanks to fit the width.
//
// AutoSize fits the box to the text whenever caption, font, WordWrap or AutoSize change
// after loading (with WordWrap only the height changes); the bounds read from a stored
// description stay as stored.
class TLabel : public TGraphicControl {
public:
    // A label owned by `owner`, with AutoSize on.
    explicit TLabel(TComponent* owner);

    std::string ClassName() const override { return "TLabel"; }

    // The text shown; line breaks start new lines.
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value);
    // Each line's place across the box: left, right or centred.
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    // The text's place down the box: top, centre or bottom.
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout value);
    // The box follows the text's size.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    // Breaks the caption at blanks to fit the width.
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    // Leaves the box unfilled, showing what lies below.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    // The stored colour; while ParentColor is set the label shows its container's.
    TColor Color() const { return FColor; }
    // Also clears ParentColor.
    void SetColor(TColor value);
    // The label shows its container's colour.
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool value);
    // The colour the box is filled with.
    TColor ShownColor() const;

    void Paint() override;

protected:
    void FontChanged() override;

private:
    void TextChanged();
    void AdjustBounds();

    std::string FCaption;
    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
    bool FAutoSize = true;
    bool FWordWrap = false;
    bool FTransparent = false;
    TColor FColor = clBtnFace;
    bool FParentColor = true;
};

}  // namespace torvane

#pragma GCC visibility pop
