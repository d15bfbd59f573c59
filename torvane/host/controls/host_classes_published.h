#pragma once

namespace torvane {

// Publishes the host's own classes and enumerations on the first call (PublishHostClasses);
// every lookup of the registry calls it first, so that a program that reads descriptions
// finds them without a call of its own.
void EnsureHostClassesPublished();

}  // namespace torvane
