#pragma once
#include <cstddef>
#include <string>

namespace torvane {

// The largest description meter-render reads.
inline constexpr std::size_t MaxFormFileSize = std::size_t{64} << 20;

// The whole text of a stored-description file, or of standard input for "-". Anything
// but a regular file or "-" (a directory, a device, a FIFO) is refused before it is read,
// and so is a text of more than MaxFormFileSize bytes. Errors are Exception
// "cannot read 'NAME': why" ("cannot read standard input: why").
std::string ReadFormFile(const std::string& fileName);

// How messages name the description: 'NAME' in quotes, or standard input.
std::string FormSourceName(const std::string& fileName);

}  // namespace torvane
