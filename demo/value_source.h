#pragma once
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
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

    // What the reading thread holds at most before it stops reading (back-pressure: a
    // writer faster than the window waits, as on a full pipe).
    static constexpr std::size_t DefaultCapacity = 256 * 1024;

    // Opens `name`; throws EValueSource naming it when it cannot be read (standard input
    // closed included).
    explicit TValueSource(const std::string& name);
    // Stops a reading thread and closes the source.
    ~TValueSource();
    TValueSource(const TValueSource&) = delete;
    TValueSource& operator=(const TValueSource&) = delete;

    // Reads to the end on the calling thread (waiting for a FIFO's writer to finish).
    void ReadAll(const TBytes& bytes, const TEnd& end);

    // Reads on a thread of its own into a buffer of at most `capacity` bytes, and
    // returns at once. `arrived` is called on that thread whenever the buffer stops
    // being empty and when the input ends: the owner then calls Take.
    void Start(std::function<void()> arrived, std::size_t capacity = DefaultCapacity);

    // What Take hands over.
    struct TTaken {
        std::string Bytes;
        bool Ended = false;  // the input ended after these bytes (reported once)
        std::string Error;   // with Ended: why the reading failed, empty at a plain end
    };
    // Up to `most` bytes read by the thread, in order; the thread reads on as room is
    // made.
    TTaken Take(std::size_t most);
    // True while Take has something to hand over.
    bool Pending();

private:
    void Read(const TBytes& bytes, const TEnd& end);
    void Store(std::string bytes);
    void StoreEnd(const std::string& error);

    std::string FName;
    int FFd = -1;
    bool FOwnsFd = false;
    int FStop[2] = {-1, -1};  // a pipe whose reading end wakes the reader to stop it
    std::thread FThread;

    // The buffer between the reading thread and Take.
    std::mutex FLock;
    std::condition_variable FRoom;
    std::string FBuffer;
    std::size_t FCapacity = DefaultCapacity;
    bool FEnded = false;
    bool FEndTaken = false;
    bool FStopping = false;
    std::string FError;
    std::function<void()> FArrived;
};

}  // namespace torvane
