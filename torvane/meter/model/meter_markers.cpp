/*
 * Holds the settings of single scale markers and the ordered list that owns them, and passes
 * effective changes upward. A marker's setters end in Change, which calls the marker's OnChange;
 * Bind points that at the list's DoChange, which calls the list's own OnChange, where the model
 * listens.
 */
#include "torvane/meter/model/meter_markers.h"

#include <algorithm>
#include <string>

namespace torvane {

void TMeterMarker::Assign(const TPersistent& source)
{
    // A source of another class gives null and goes to the base class, with no field touched here.
    const auto* other = dynamic_cast<const TMeterMarker*>(&source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    FKind = other->FKind;
    FValue = other->FValue;
    FShape = other->FShape;
    FSize = other->FSize;
    FColor = other->FColor;
    FPlacement = other->FPlacement;
    FVisible = other->FVisible;
}

template <class T>
void TMeterMarker::Change(T& field, T value)
{
    if (field == value)
        return;
    // Stored before the call, so a handler already reads the new value.
    field = value;
    if (OnChange)
        OnChange(this);
}

void TMeterMarker::SetKind(TMarkerKind value) { Change(FKind, value); }

// NaN is stored as any other value (the marker is then not drawn), but only once.
void TMeterMarker::SetValue(double value)
{
    // NaN never equals itself, so Change alone would notify on every repeated NaN write.
    if (value != value && FValue != FValue)
        return;
    Change(FValue, value);
}

void TMeterMarker::SetShape(TMarkerShape value) { Change(FShape, value); }
// Clamped before the comparison: with 64 stored, writing 100 notifies nobody.
void TMeterMarker::SetSize(int value) { Change(FSize, std::clamp(value, 1, 64)); }
void TMeterMarker::SetColor(TColor value) { Change(FColor, value); }
void TMeterMarker::SetPlacement(TMarkerPlacement value) { Change(FPlacement, value); }
void TMeterMarker::SetVisible(bool value) { Change(FVisible, value); }

void TMeterMarkers::Assign(const TPersistent& source)
{
    const auto* other = dynamic_cast<const TMeterMarkers*>(&source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // Without this, self-assignment would replace every marker with a copy and leave references to
    // the old ones dangling.
    if (other == this)
        return;
    // Built aside, so an exception while copying leaves the present list whole.
    std::vector<std::unique_ptr<TMeterMarker>> items;
    items.reserve(other->FItems.size());
    for (const auto& item : other->FItems) {
        items.push_back(std::make_unique<TMeterMarker>());
        items.back()->Assign(*item);
        Bind(*items.back());
    }
    FItems = std::move(items);
    DoChange();
}

TMeterMarker& TMeterMarkers::Items(int i)
{
    if (i < 0 || i >= Count())
        throw EListError("List index out of bounds (" + std::to_string(i) + ")");
    return *FItems[static_cast<std::size_t>(i)];
}

const TMeterMarker& TMeterMarkers::Items(int i) const { return const_cast<TMeterMarkers&>(*this).Items(i); }

TMeterMarker& TMeterMarkers::Add()
{
    if (Count() >= kMaxMarkers)
        throw EConvertError("a meter holds at most " + std::to_string(kMaxMarkers) + " markers");
    FItems.push_back(std::make_unique<TMeterMarker>());
    Bind(*FItems.back());
    DoChange();
    return *FItems.back();
}

void TMeterMarkers::Delete(int i)
{
    // Called only for its range check, which throws before erase could see a bad index.
    Items(i);
    FItems.erase(FItems.begin() + i);
    DoChange();
}

void TMeterMarkers::Clear()
{
    if (FItems.empty())
        return;
    FItems.clear();
    DoChange();
}

void TMeterMarkers::DoChange()
{
    if (OnChange)
        OnChange(this);
}

void TMeterMarkers::Bind(TMeterMarker& marker)
{
    // Captures the list itself, which cannot be copied and owns the marker.
    marker.OnChange = [this](TObject*) { DoChange(); };
}

}  // namespace torvane
