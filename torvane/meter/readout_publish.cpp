/*
 * Registers the readout's two enumerations and then its class, tying each property name to the
 * accessors that read and write it.
 */
#include "torvane/meter/readout_publish.h"

#include "torvane/host/controls/published.h"
#include "torvane/meter/model/readout.h"

namespace torvane {

void PublishMeterReadout()
{
    using R = TMeterReadout;
    PublishEnum<TReadoutSource>("TReadoutSource", {"rsValue", "rsValueSec", "rsBoth"});
    PublishEnum<TReadoutPosition>("TReadoutPosition", {"rpBelowPivot", "rpAbovePivot", "rpBottom"});
    // A refused format reaches the registry as the fault alone: its message already names
    // the property and quotes the value.
    const auto setFormat = [](R& r, const std::string& format) {
        try {
            r.SetFormat(format);
        } catch (const EReadoutFormatError& e) {
            // Only EReadoutFormatError is translated here; anything else SetFormat throws passes
            // through unchanged.
            throw EInvalidValue(e.Fault());
        }
    };
    // Format alone goes through a wrapping setter, for the translation above. Font has no setter:
    // its lambda spells out TFont& because a deduced return type would drop the reference and
    // yield a copy, not the readout's own font.
    PublishClass<TMeterReadout>("TMeterReadout")
        .Bool("Visible", &R::Visible, &R::SetVisible)
        .String("Format", &R::Format, setFormat)
        .Enum("Source", &R::Source, &R::SetSource)
        .Object("Font", [](R& r) -> TFont& { return r.Font(); })
        .Bool("ParentFont", &R::ParentFont, &R::SetParentFont)
        .Color("Color", &R::Color, &R::SetColor)
        .Color("BackColor", &R::BackColor, &R::SetBackColor)
        .Bool("Transparent", &R::Transparent, &R::SetTransparent)
        .Enum("Position", &R::Position, &R::SetPosition)
        .Event("OnChange", &R::OnChange);
}

}  // namespace torvane
