#pragma once
#include <functional>
#include <string>
#include <vector>

#include "torvane/host/graphics/sysutils.h"

namespace torvane {

// Two files of one run are one file; the message names both as the user wrote them.
class EFileClash : public Exception {
public:
    using Exception::Exception;
};

// A file a run reads or writes, as the user named it.
struct TRunFile {
    std::string Label;  // how a message names it: "--raw", "the series"
    std::string Name;   // "-": standard input for an input, standard output for an output
    bool Input = false;
    // For a pattern of names (a PNG per frame): true for every name it can produce, given
    // as the pattern would write it (its directory part included). Name is then the
    // pattern itself, and `PatternDirectory` the directory part of its names ("" or
    // ending in '/').
    std::function<bool(const std::string& name)> Produces;
    std::string PatternDirectory;
};

// Refuses, before anything is written, a run in which an output is one of its inputs
// or two outputs are one file, however the names are spelt: links (symbolic or hard),
// "./" and "..", "-" for a standard stream that is that file, and a pattern that can
// produce the name. Files that exist are compared by device and inode, names of files
// still to be made by their canonical paths (links followed as far as they lead). A
// character device (a terminal, /dev/null) may be named twice: it takes what both
// write. Throws EFileClash.
void RequireDistinctFiles(const std::vector<TRunFile>& files);

}  // namespace torvane
