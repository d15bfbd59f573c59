#pragma once

namespace torvane {

// Publishes TMeterReadout and its two enumerations; called once, by PublishMeterClasses.
void PublishMeterReadout();

}  // namespace torvane
