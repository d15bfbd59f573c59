#pragma once
#pragma GCC visibility push(default)
#include <cstdio>
#include <string>

// A file written under a temporary name beside its target and renamed into place by
// Commit, so that a write that fails part way never leaves a partial file under the
// target's name (nor replaces a good one). Without Commit the temporary file is removed.
// Every failure throws EInvalidGraphic `Cannot save "FILE": WHAT WENT WRONG`.
class TOutputFile {
public:
    // Opens a temporary file beside `fileName` for writing.
    explicit TOutputFile(std::string fileName);
    // Removes the temporary file unless Commit was called.
    ~TOutputFile();
    TOutputFile(const TOutputFile&) = delete;
    TOutputFile& operator=(const TOutputFile&) = delete;

    // The open temporary file, for writers that need a FILE (libpng).
    std::FILE* Stream() const { return FStream; }
    // Appends `size` bytes.
    void Write(const void* data, std::size_t size);
    // Closes the file and renames it to its target's name, replacing an existing file.
    void Commit();
    // Throws the error for `fault`, naming the file.
    [[noreturn]] void Fail(const std::string& fault) const;

private:
    void Discard();

    std::string FFileName;
    std::string FTempName;
    std::FILE* FStream = nullptr;
};

#pragma GCC visibility pop
