#pragma once
// One usage error for the programs (torvane and the tools), so that both speak of the same
// class: a command line the program does not understand, the message saying why.
#include "torvane/host/graphics/sysutils.h"

namespace torvane {

class EUsageError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace torvane
