/*
 * Stores the settings of a meter's readout and reports effective changes through OnChange. Setters
 * other than SetFont go through Change, which compares before it stores, while font edits arrive
 * through the font's own OnChange. FCopyingParentFont marks copies made internally, so that they
 * neither notify nor detach the readout from the parent font.
 */
#include "torvane/meter/model/readout.h"

#include "torvane/meter/model/readout_format.h"

namespace torvane {

EReadoutFormatError::EReadoutFormatError(const std::string& format, const std::string& fault)
    : Exception("Readout.Format '" + format + "' is refused: " + fault), FFault(fault)
{
}

TMeterReadout::TMeterReadout()
{
    FFont.OnChange = [this] { OwnFontChanged(); };
}

void TMeterReadout::Assign(const TPersistent& source)
{
    const auto* other = dynamic_cast<const TMeterReadout*>(&source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    FVisible = other->FVisible;
    FFormat = other->FFormat;
    FSource = other->FSource;
    // Without the flag, OwnFontChanged would notify the owner while the remaining fields still
    // hold their old values.
    FCopyingParentFont = true;
    FFont.Assign(other->FFont);
    FCopyingParentFont = false;
    FParentFont = other->FParentFont;
    FColor = other->FColor;
    FBackColor = other->FBackColor;
    FTransparent = other->FTransparent;
    FPosition = other->FPosition;
}

void TMeterReadout::DoChange()
{
    if (OnChange)
        OnChange(this);
}

template <class T>
void TMeterReadout::Change(T& field, T value)
{
    if (field == value)
        return;
    field = value;
    DoChange();
}

// A copy of the meter's font keeps ParentFont and repaints nothing; any other change of
// the font is the readout's own.
void TMeterReadout::OwnFontChanged()
{
    if (FCopyingParentFont)
        return;
    FParentFont = false;
    DoChange();
}

TFont& TMeterReadout::Font()
{
    // FFont is brought up to date only here, on request, so that an edit through the returned
    // reference starts from the parent's attributes.
    if (FParentFont && FParentFontSource && !(FFont == *FParentFontSource)) {
        FCopyingParentFont = true;
        FFont.Assign(*FParentFontSource);
        FCopyingParentFont = false;
    }
    return FFont;
}

// Const access cannot refresh FFont, so it hands out the parent font itself.
const TFont& TMeterReadout::Font() const { return FParentFont && FParentFontSource ? *FParentFontSource : FFont; }

void TMeterReadout::SetFont(const TFont& value) { FFont.Assign(value); }
void TMeterReadout::SetVisible(bool value) { Change(FVisible, value); }

void TMeterReadout::SetFormat(const std::string& value)
{
    // Checked before Change, so a refused format throws with FFormat untouched and no notification
    // sent.
    const std::string fault = ReadoutFormatFault(value);
    if (!fault.empty())
        throw EReadoutFormatError(value, fault);
    Change(FFormat, value);
}

void TMeterReadout::SetSource(TReadoutSource value) { Change(FSource, value); }
void TMeterReadout::SetParentFont(bool value) { Change(FParentFont, value); }
void TMeterReadout::SetColor(TColor value) { Change(FColor, value); }
void TMeterReadout::SetBackColor(TColor value) { Change(FBackColor, value); }
void TMeterReadout::SetTransparent(bool value) { Change(FTransparent, value); }
void TMeterReadout::SetPosition(TReadoutPosition value) { Change(FPosition, value); }

}  // namespace torvane
