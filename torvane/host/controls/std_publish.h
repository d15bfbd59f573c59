#pragma once

namespace torvane {

// Publishes the forms and standard controls (TForm, TLabel, TComboBox) and their
// enumerations in the property registry. Part of the host's own classes, which the
// registry publishes on its first lookup.
void PublishStdControls();

}  // namespace torvane
