#pragma once
#pragma GCC visibility push(default)
#include <cstdint>
#include <string>

#include "torvane/host/controls/classes.h"
#include "torvane/host/controls/control_types.h"
#include "torvane/host/graphics/color.h"
#include "torvane/host/graphics/font.h"
#include "torvane/host/graphics/sysutils.h"

namespace torvane {

class TMeterModel;

// Which value a readout shows: Value, ValueSec, or both as "Value / ValueSec".
enum TReadoutSource : std::uint8_t { rsValue, rsValueSec, rsBoth };

// Where a readout stands on the dial: centred under the needles' pivot, centred above
// it, or centred just above the bottom rim. In mlCirc90, mlCirc120 and mlCirc180 the
// pivot stands on the bottom rim with the anchor's pedestal under it, so there
// rpBelowPivot and rpBottom draw where rpAbovePivot does.
enum TReadoutPosition : std::uint8_t { rpBelowPivot, rpAbovePivot, rpBottom };

// A readout format that does not take exactly one number; the old format stays.
class EReadoutFormatError : public Exception {
public:
    // The error for `format` with what is wrong with it (`fault`).
    EReadoutFormatError(const std::string& format, const std::string& fault);
    // What is wrong with the format, without the property's name.
    const std::string& Fault() const { return FFault; }

private:
    std::string FFault;
};

// The value of a TMeter as text on its dial ("72.5 km/h"), drawn after the dial face and
// before the needles, so that the needles pass over it, and clipped to the dial window.
// Hidden by default. Every setter that stores a new value calls OnChange once, so that
// the owner repaints; writing the value already stored does nothing.
class TMeterReadout : public TPersistent {
public:
    // Hidden, the empty format, rsValue, rpBelowPivot, the parent font, clWindowText on clWhite, transparent.
    TMeterReadout();
    TMeterReadout(const TMeterReadout&) = delete;
    TMeterReadout& operator=(const TMeterReadout&) = delete;

    // "TMeterReadout", the name a stored description gives the class.
    std::string ClassName() const override { return "TMeterReadout"; }

    // Takes over every setting of another TMeterReadout (OnChange and the meter whose
    // font ParentFont follows stay as they are, and no notification is sent); other
    // sources are refused by the inherited Assign.
    void Assign(const TPersistent& source) override;

    // Draws the readout on the dial.
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    // The text of one number: a single replacement field of C++'s format syntax with
    // text around it, '{:.1f} km/h', 'p = {:.0f} hPa', '{:+.2e}'; '{{' and '}}' are
    // braces. Empty (the default): the number with the meter's MeterDecPlaces decimals,
    // as '{:.Nf}' gives it. A format that is not one field taking a number, or whose
    // width or precision is above 99, raises EReadoutFormatError and the old one stays.
    const std::string& Format() const { return FFormat; }
    void SetFormat(const std::string& value);
    // Which value is shown; rsBoth writes the two formatted values as "A / B".
    TReadoutSource Source() const { return FSource; }
    void SetSource(TReadoutSource value);
    // The font of the text (its colour is not used: the text is drawn in Color). While
    // ParentFont is True this is the meter's font; changing an attribute through this
    // reference starts from that font and sets ParentFont False.
    TFont& Font();
    const TFont& Font() const;
    // Copies the attributes of `value` into the readout's font; sets ParentFont False.
    void SetFont(const TFont& value);
    // The readout is drawn in the meter's font (the default) instead of its own.
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);
    // Colour of the text.
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    // Colour of the box behind the text, when Transparent is False.
    TColor BackColor() const { return FBackColor; }
    void SetBackColor(TColor value);
    // The dial shows through around the letters (the default); False fills a box behind the text.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    // Where on the dial the text stands.
    TReadoutPosition Position() const { return FPosition; }
    void SetPosition(TReadoutPosition value);

    // Called after every effective change; a plain member, writing it notifies nobody.
    TNotifyEvent OnChange;

private:
    friend class TMeterModel;  // binds the parent font

    void DoChange();
    template <class T>
    void Change(T& field, T value);
    void OwnFontChanged();

    bool FVisible = false;
    std::string FFormat;
    TReadoutSource FSource = rsValue;
    TFont FFont;
    const TFont* FParentFontSource = nullptr;
    bool FParentFont = true;
    bool FCopyingParentFont = false;
    TColor FColor = clWindowText;
    TColor FBackColor = clWhite;
    bool FTransparent = true;
    TReadoutPosition FPosition = rpBelowPivot;
};

}  // namespace torvane

#pragma GCC visibility pop
