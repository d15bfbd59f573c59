/*
 * Describes the host's enumerations, font and control classes to the property registry, so that
 * their properties can be reached by name. Each entry pairs a property name with the getter and
 * setter that serve it, or with an accessor alone for events and nested objects. The enumerations
 * go in first, then the font, then the component classes from base to descendant, and the standard
 * controls last.
 */
#include "torvane/host/controls/host_publishing.h"
#include "torvane/host/controls/std_publish.h"

#include "torvane/host/controls/controls.h"
#include "torvane/host/controls/published.h"

namespace torvane {

namespace {

// The names are passed without values beside them, so each list has to stay in step with its
// enumeration's declaration.
void PublishEnums()
{
    PublishEnum<TAlign>("TAlign", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"});
    PublishEnum<TDragMode>("TDragMode", {"dmManual", "dmAutomatic"});
    PublishEnum<TDragKind>("TDragKind", {"dkDrag", "dkDock"});
    PublishEnum<TDragState>("TDragState", {"dsDragEnter", "dsDragLeave", "dsDragMove"});
    PublishEnum<TMouseButton>("TMouseButton", {"mbLeft", "mbRight", "mbMiddle"});
    PublishEnum<THelpType>("THelpType", {"htKeyword", "htContext"});
    PublishEnum<TFontStyle>("TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
    PublishEnum<TShiftStateItem>("TShiftStateItem",
                                 {"ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle", "ssDouble"});
}

// Charset is published with the table from CharsetIdents, which pairs 204 with RUSSIAN_CHARSET,
// for example.
void PublishFont()
{
    PublishClass<TFont>("TFont")
        .IdentInt("Charset", "TFontCharset", CharsetIdents(), &TFont::Charset, &TFont::SetCharset)
        .Color("Color", &TFont::Color, &TFont::SetColor)
        .Int("Height", &TFont::Height, &TFont::SetHeight)
        .String("Name", &TFont::Name, &TFont::SetName)
        .Int("Size", &TFont::Size, &TFont::SetSize)
        .Set<TFontStyle>("Style", &TFont::Style, &TFont::SetStyle);
}

// Name and Tag are listed for TComponent alone; the second template argument names the base class,
// so descendants list just what they add.
void PublishComponents()
{
    PublishClass<TComponent>("TComponent")
        .String("Name", &TComponent::Name, &TComponent::SetName)
        .Int("Tag", &TComponent::Tag, &TComponent::SetTag);

    // Font has no setter: a path such as Font.Size goes through the reference into the TFont
    // published above, and assigning to Font itself is refused by WriteValue.
    PublishClass<TControl, TComponent>("TControl")
        .Int("Left", &TControl::Left, &TControl::SetLeft)
        .Int("Top", &TControl::Top, &TControl::SetTop)
        .Int("Width", &TControl::Width, &TControl::SetWidth)
        .Int("Height", &TControl::Height, &TControl::SetHeight)
        .IdentInt("Cursor", "TCursor", CursorIdents(), &TControl::Cursor, &TControl::SetCursor)
        .String("Hint", &TControl::Hint, &TControl::SetHint)
        .Enum("HelpType", &TControl::HelpType, &TControl::SetHelpType)
        .String("HelpKeyword", &TControl::HelpKeyword, &TControl::SetHelpKeyword)
        .Int("HelpContext", &TControl::HelpContext, &TControl::SetHelpContext)
        .Enum("Align", &TControl::Align, &TControl::SetAlign)
        .IdentInt("DragCursor", "TCursor", CursorIdents(), &TControl::DragCursor, &TControl::SetDragCursor)
        .Enum("DragKind", &TControl::DragKind, &TControl::SetDragKind)
        .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode)
        .Bool("Enabled", &TControl::Enabled, &TControl::SetEnabled)
        .Object("Font", [](TControl& c) -> TFont& { return c.Font(); })
        .Bool("ParentFont", &TControl::ParentFont, &TControl::SetParentFont)
        .Bool("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint)
        .Bool("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
        .Bool("Visible", &TControl::Visible, &TControl::SetVisible)
        .Event("OnClick", &TControl::OnClick)
        .Event("OnDblClick", &TControl::OnDblClick)
        .Event("OnDragDrop", &TControl::OnDragDrop)
        .Event("OnDragOver", &TControl::OnDragOver)
        .Event("OnEndDrag", &TControl::OnEndDrag)
        .Event("OnMouseDown", &TControl::OnMouseDown)
        .Event("OnMouseMove", &TControl::OnMouseMove)
        .Event("OnMouseUp", &TControl::OnMouseUp)
        .Event("OnStartDrag", &TControl::OnStartDrag);

    // These two add no properties of their own; the entries give the registry their names and
    // their link to TControl.
    PublishClass<TGraphicControl, TControl>("TGraphicControl");
    PublishClass<TWinControl, TControl>("TWinControl");
}

}  // namespace

// Keep this order when adding to it: the Enum and Set properties below use the enumerations, and
// the classes build on bases published before them.
void PublishHostClasses()
{
    PublishEnums();
    PublishFont();
    PublishComponents();
    PublishStdControls();
}

}  // namespace torvane
