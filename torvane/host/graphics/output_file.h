#pragma once
#pragma GCC visibility push(default)
#include <cstdio>
#include <string>

namespace torvane {

// A file a program writes without costing the user data:
// - a symbolic link is written through: the file it leads to gets the contents, the link
//   stays;
// - an existing file that is neither a regular file nor a directory (a device, a FIFO, a
//   pipe reached through /dev/stdout) is written in place, as any tool does; so is the
//   file the program's standard output or error already writes (`--png /dev/stdout`);
// - any other file is written under a temporary name beside it and renamed over it only
//   by PutInPlace, keeping the old file's permission bits: until then, and when the
//   program fails or stops on a signal (see RemoveOutputTemporariesOnSignals), an
//   existing file stays as it was and no partial file appears under its name.
// A directory is refused. Every failure throws EInvalidGraphic
// `Cannot save "FILE": WHAT WENT WRONG`, with the system's reason in parentheses.
class TOutputFile {
public:
    // Opens a temporary file beside `fileName` for writing.
    explicit TOutputFile(std::string fileName);
    // Removes the temporary file unless it was put in place.
    ~TOutputFile();
    TOutputFile(const TOutputFile&) = delete;
    TOutputFile& operator=(const TOutputFile&) = delete;

    // The name the program was given.
    const std::string& FileName() const { return FFileName; }
    // The open file, for writers that need a FILE (libpng).
    std::FILE* Stream() const { return FStream; }
    // Appends `size` bytes.
    void Write(const void* data, std::size_t size);
    // Writes out what is buffered and closes the stream; a write error (a full disk)
    // shows here at the latest. The target is not touched yet.
    void Finish();
    // Renames the finished temporary file over the target; nothing to do for a file
    // written in place.
    void PutInPlace();
    // Finish, then PutInPlace: for a file that is the only output.
    void Commit();
    // Throws the error for `fault`, naming the file.
    [[noreturn]] void Fail(const std::string& fault) const;
    // Fail with "the file cannot be written (<the system's reason>)", from errno.
    [[noreturn]] void FailWriting() const;

private:
    void Discard();

    std::string FFileName;
    std::string FTargetName;  // the file the name leads to, links followed
    std::string FTempName;    // empty when written in place
    std::FILE* FStream = nullptr;
};

}  // namespace torvane

#pragma GCC visibility pop
