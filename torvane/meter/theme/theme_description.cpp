/*
 * Binds the property names of a stored theme to accessors on TMeterThemeDescription. Setters for
 * theme values go through Edit, which changes the description's own values and records the write,
 * while Base is stored apart. Once the text has been read, ApplyEdits replays the recorded writes
 * over the chosen base theme. PublishThemeClasses has to run before a description is read.
 */
#include "torvane/meter/theme/theme_description.h"

#include <array>

#include "torvane/host/controls/published.h"
#include "torvane/meter/meter.h"

namespace torvane {

// The SystemColors accessors reach the theme values through Owner, so it is set before anything
// can use the sub-object.
TMeterThemeDescription::TMeterThemeDescription(TComponent* owner) : TComponent(owner) { FSystemColors.Owner = this; }

void TMeterThemeDescription::ApplyEdits(TMeterTheme& base) const
{
    // Writes are replayed in the order made, so the later of two writes to one value wins; values
    // never written keep what the base had.
    for (const auto& edit : FEdits)
        edit(base);
}

namespace {

using D = TMeterThemeDescription;
using TColorField = TColor& (*)(TMeterTheme&);

// One function returning a reference serves both reading and writing; the lambdas capture nothing,
// so they convert to plain function pointers and the table can be constexpr.
struct TColorValue {
    const char* Name;
    TColorField Field;
};

// The colour values, in the order a description lists them.
constexpr std::array<TColorValue, 19> kColorValues{{
    {"ColorBakG", [](TMeterTheme& t) -> TColor& { return t.ColorBakG; }},
    {"ColorScale", [](TMeterTheme& t) -> TColor& { return t.ColorScale; }},
    {"ColorSclBkLow", [](TMeterTheme& t) -> TColor& { return t.ColorSclBkLow; }},
    {"ColorSclBkNorm", [](TMeterTheme& t) -> TColor& { return t.ColorSclBkNorm; }},
    {"ColorSclBkHigh", [](TMeterTheme& t) -> TColor& { return t.ColorSclBkHigh; }},
    {"ColorCover", [](TMeterTheme& t) -> TColor& { return t.ColorCover; }},
    {"NeedleColorBody", [](TMeterTheme& t) -> TColor& { return t.NeedleColorBody; }},
    {"NeedleColorOutline", [](TMeterTheme& t) -> TColor& { return t.NeedleColorOutline; }},
    {"NeedleShadowColor", [](TMeterTheme& t) -> TColor& { return t.NeedleShadowColor; }},
    {"LimWatchActColor", [](TMeterTheme& t) -> TColor& { return t.LimWatchActColor; }},
    {"LimWatchPsvColor", [](TMeterTheme& t) -> TColor& { return t.LimWatchPsvColor; }},
    {"FontColor", [](TMeterTheme& t) -> TColor& { return t.FontColor; }},
    {"FontCaptionColor", [](TMeterTheme& t) -> TColor& { return t.FontCaptionColor; }},
    {"ReadoutColor", [](TMeterTheme& t) -> TColor& { return t.ReadoutColor; }},
    {"ReadoutBackColor", [](TMeterTheme& t) -> TColor& { return t.ReadoutBackColor; }},
    {"BevelLight", [](TMeterTheme& t) -> TColor& { return t.Bevel.Light; }},
    {"BevelMid", [](TMeterTheme& t) -> TColor& { return t.Bevel.Mid; }},
    {"BevelShadow", [](TMeterTheme& t) -> TColor& { return t.Bevel.Shadow; }},
    {"BevelOutline", [](TMeterTheme& t) -> TColor& { return t.Bevel.Outline; }},
}};

void PublishSystemColors()
{
    auto table = PublishClass<TThemeSystemColors>("TThemeSystemColors");
    for (std::size_t i = 0; i < ClassicSystemColors().size(); ++i) {
        // Index 15, for instance, gives the button face colour, whose identifier clBtnFace becomes
        // the property's name.
        const TColor system = clSystemColor | static_cast<TColor>(i);
        table.Color(
            IntToIdent(ColorIdents(), system), [i](TThemeSystemColors& s) { return s.Owner->Values().SystemColors[i]; },
            [i](TThemeSystemColors& s, TColor value) {
                // A table entry that named another system colour would resolve to nothing.
                if ((static_cast<std::uint32_t>(value) & 0xFF000000u) != 0)
                    throw EInvalidValue("a system colour table takes fixed colours ($00BBGGRR), not a system colour");
                // Reached only after the check above, so a refused colour leaves neither a value
                // nor an edit behind. The index is captured by value because the edit outlives
                // this call.
                s.Owner->Edit([i](TMeterTheme& t) -> TColor& { return t.SystemColors[i]; }, value);
            });
    }
}

void PublishDescription()
{
    auto cls = PublishClass<D>("TMeterTheme").String("Base", &D::Base, &D::SetBase);
    for (const TColorValue& value : kColorValues) {
        const TColorField field = value.Field;
        cls.Color(
            value.Name,
            [field](D& d) {
                // Values() is const but field takes a mutable theme, so a copy is read; the colour
                // is returned by value and does not refer to it.
                TMeterTheme values = d.Values();
                return field(values);
            },
            [field](D& d, TColor c) { d.Edit(field, c); });
    }
    cls.Enum(
           "FrameStyle", [](D& d) { return d.Values().FrameStyle; },
           [](D& d, TFrameStyle v) { d.Edit([](TMeterTheme& t) -> TFrameStyle& { return t.FrameStyle; }, v); })
        .Enum(
            "ColorScheme", [](D& d) { return d.Values().ColorScheme; },
            [](D& d, TColorScheme v) { d.Edit([](TMeterTheme& t) -> TColorScheme& { return t.ColorScheme; }, v); })
        .Object("SystemColors", [](D& d) -> TThemeSystemColors& { return d.SystemColors(); });
}

}  // namespace

void PublishThemeClasses()
{
    // The initialiser of a local static runs once, so later calls publish nothing again.
    static const bool published = [] {
        PublishMeterClasses();
        PublishSystemColors();
        PublishDescription();
        return true;
    }();
    (void)published;
}

}  // namespace torvane
