#pragma once
#pragma GCC visibility push(default)
#include <string>

#include "torvane/host/controls/classes.h"
#include "torvane/host/controls/published_class.h"
#include "torvane/host/controls/stored_value.h"

namespace torvane {

// Writing and reading by name. `path` may be dotted ("NeedleLayout.HeadSize",
// "Font.Style", "Items.Strings"). Errors are EPropertyError:
//   "TMeter has no property 'Foo'"   "Invalid value for TMeter.MeterLayout: 'mlFoo'"
void SetPropertyValue(TPublishedObject object, const std::string& path, const TStoredValue& value,
                      const TWriteContext& context = {});
// The same for a TObject.
void SetPropertyValue(TObject& object, const std::string& path, const TStoredValue& value,
                      const TWriteContext& context = {});
// The value given as text in the stored syntax ("clWhite", "'MS Sans Serif'", "[fsBold]").
void SetPropertyText(TObject& object, const std::string& path, const std::string& valueText,
                     const TWriteContext& context = {});
// Reads a property by name as a stored value; EPropertyError for an unknown one.
TStoredValue GetPropertyValue(TPublishedObject object, const std::string& path);
// The same for a TObject.
TStoredValue GetPropertyValue(TObject& object, const std::string& path);
// The value in the stored syntax.
std::string GetPropertyText(TObject& object, const std::string& path);
// "Name=Value" as a command line's --set gives it, the value in the stored syntax.
void ApplyPropertyAssignment(TObject& object, const std::string& assignment, const TWriteContext& context = {});

}  // namespace torvane

#pragma GCC visibility pop
