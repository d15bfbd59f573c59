#pragma once

// Publishes the forms and standard controls (TForm, TLabel, TComboBox) and their
// enumerations in the property registry, once; every form calls it when it is created,
// so that its stored description finds them.
void PublishStdControls();
