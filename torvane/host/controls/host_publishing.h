#pragma once

namespace torvane {

// Publishes the host's own classes and enumerations (controls, fonts, ...) in the
// property registry. The registry calls it once, on its first lookup; every class of the
// host layer that is read from descriptions is published from here.
void PublishHostClasses();

}  // namespace torvane
