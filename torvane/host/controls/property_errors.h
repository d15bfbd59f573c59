#pragma once
#pragma GCC visibility push(default)
#include "torvane/host/graphics/sysutils.h"

namespace torvane {

// The errors of the property registry.

// A property that does not exist or a value it does not take; the message names both.
class EPropertyError : public Exception {
public:
    using Exception::Exception;  // an error with that message
};

// Raised by a value conversion; turned into an EPropertyError naming the property.
class EInvalidValue : public Exception {
public:
    using Exception::Exception;  // an error with that message
};

}  // namespace torvane

#pragma GCC visibility pop
