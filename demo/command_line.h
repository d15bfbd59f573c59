#pragma once
#include <string>
#include <vector>

#include "host/graphics/sysutils.h"

// What the command line asks of torvane.
struct TCommandLine {
    enum TAction { caRun, caScreenshot, caHelp };
    TAction Action = caRun;
    std::string ScreenshotFile;
};

// A command line torvane does not understand; the message says why.
class EUsageError : public Exception {
public:
    using Exception::Exception;
};

// The arguments after the program name: none (run), --screenshot FILE.png, --help or -h.
TCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The text of --help.
std::string UsageText();
