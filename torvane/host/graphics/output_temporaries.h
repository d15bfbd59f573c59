#pragma once
#pragma GCC visibility push(default)
#include <string>

namespace torvane {

// The temporary files of outputs still being written, kept where a signal handler can
// reach them, so that a program stopped by a signal leaves none behind.

// Notes a temporary file; false when no place is left (it is then not removed on a
// signal, only by its owner).
bool RegisterOutputTemporary(const std::string& fileName);
// Forgets a temporary file: after it was removed or renamed into place.
void UnregisterOutputTemporary(const std::string& fileName);

// For programs (a library leaves signals alone): SIGINT, SIGTERM, SIGHUP and SIGPIPE first
// remove every registered temporary file and then end the program as the signal would
// have without a handler. A signal the program was started with ignored stays ignored.
void RemoveOutputTemporariesOnSignals();

}  // namespace torvane

#pragma GCC visibility pop
