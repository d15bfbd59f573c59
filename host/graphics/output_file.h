#pragma once
#pragma GCC visibility push(default)
#include <cstdio>
#include <string>

// A file written under a temporary name beside its target and renamed into place by
// Commit, so that a write that fails part way never leaves a partial file under the
// target's name (nor replaces a good one). Without Commit the temporary file is removed.
// Every failure throws EInvalidGraphic "Cannot save "<name>": <what went wrong>".
class TOutputFile {
public:
    explicit TOutputFile(std::string fileName);
    ~TOutputFile();
    TOutputFile(const TOutputFile&) = delete;
    TOutputFile& operator=(const TOutputFile&) = delete;

    std::FILE* Stream() const { return FStream; }
    void Write(const void* data, std::size_t size);
    void Commit();
    [[noreturn]] void Fail(const std::string& fault) const;

private:
    void Discard();

    std::string FFileName;
    std::string FTempName;
    std::FILE* FStream = nullptr;
};

#pragma GCC visibility pop
