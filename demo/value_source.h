#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "torvane/host/graphics/sysutils.h"

namespace torvane {

// A value source that cannot be opened; the message names it.
class EValueSource : public Exception {
public:
    using Exception::Exception;
};

// Where the lines of `torvane --values` come from: standard input ("-"), a file or a
// FIFO. It is opened at once, so that a source that cannot be read is refused before
// the window opens; a FIFO is opened without waiting for its writer. Its bytes are
// handed on as they arrive, in pieces that may end anywhere in a line. The end of the
// input (for a FIFO: its last writer closed it) ends the reading for good.
class TValueSource {
public:
    // What arrived; an end with an empty message is the end of the input, else the
    // read failed and the message says why.
    using TBytes = std::function<void(std::string bytes)>;
    using TEnd = std::function<void(const std::string& error)>;

    // Opens `name`; throws EValueSource naming it when it cannot be read.
    explicit TValueSource(const std::string& name);
    // Stops a reading thread and closes the source.
    ~TValueSource();
    TValueSource(const TValueSource&) = delete;
    TValueSource& operator=(const TValueSource&) = delete;

    // Reads to the end on the calling thread (waiting for a FIFO's writer to finish).
    void ReadAll(const TBytes& bytes, const TEnd& end);
    // Reads on a thread of its own, which calls `bytes` and `end` as the input arrives;
    // returns at once.
    void Start(TBytes bytes, TEnd end);

private:
    void Read(const TBytes& bytes, const TEnd& end);

    std::string FName;
    int FFd = -1;
    bool FOwnsFd = false;
    int FStop[2] = {-1, -1};  // a pipe whose reading end wakes the reader to stop it
    std::thread FThread;
};

}  // namespace torvane
