#include "demo/distinct_files.h"

#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace torvane {

namespace fs = std::filesystem;

namespace {

// Where a name leads: the file it is when it exists, and the canonical path it stands
// for in any case (empty for a standard stream).
struct TWhere {
    std::optional<struct stat> File;
    std::string Path;
};

// The path a name stands for with every symbolic link followed, also one that leads to
// a file not made yet; "." and ".." resolved.
std::string CanonicalPath(const std::string& name)
{
    std::error_code error;
    fs::path path = fs::absolute(name, error);
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(path, error)); ++hops) {
        const fs::path target = fs::read_symlink(path, error);
        if (error)
            break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    const fs::path canonical = fs::weakly_canonical(path, error);
    return (error ? path.lexically_normal() : canonical).string();
}

TWhere Locate(const TRunFile& file)
{
    TWhere where;
    struct stat info {};
    if (file.Name == "-") {
        if (::fstat(file.Input ? STDIN_FILENO : STDOUT_FILENO, &info) == 0)
            where.File = info;
        return where;
    }
    if (::stat(file.Name.c_str(), &info) == 0)
        where.File = info;
    where.Path = CanonicalPath(file.Name);
    return where;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && !S_ISCHR(a.st_mode);
}

bool SameFile(const TWhere& a, const TWhere& b)
{
    if (a.File && b.File)
        return SameFile(*a.File, *b.File);
    return !a.Path.empty() && a.Path == b.Path;
}

std::string Named(const TRunFile& file)
{
    if (file.Name != "-")
        return file.Label + " '" + file.Name + "'";
    return file.Label + (file.Input ? " on standard input" : " -");
}

// The name under which a pattern would write `where`, if it can write it at all: the
// file's own path when it lies in the pattern's directory, else any entry there that is
// the same file (a link to it).
std::optional<std::string> PatternNameOf(const TRunFile& pattern, const TWhere& where)
{
    const std::string directory = CanonicalPath(pattern.PatternDirectory.empty() ? "." : pattern.PatternDirectory);
    if (!where.Path.empty()) {
        const fs::path path(where.Path);
        if (path.parent_path().string() == directory &&
            pattern.Produces(pattern.PatternDirectory + path.filename().string()))
            return path.filename().string();
    }
    if (!where.File || S_ISCHR(where.File->st_mode))
        return std::nullopt;
    std::error_code error;
    for (fs::directory_iterator entry(directory, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        struct stat info {};
        if (pattern.Produces(pattern.PatternDirectory + name) && ::stat(entry->path().c_str(), &info) == 0 &&
            SameFile(info, *where.File))
            return name;
    }
    return std::nullopt;
}

[[noreturn]] void Clash(const TRunFile& a, const TRunFile& b)
{
    if (b.Input)
        throw EFileClash(Named(a) + " is the same file as " + Named(b));
    throw EFileClash(Named(a) + " and " + Named(b) + " name the same file");
}

}  // namespace

void RequireDistinctFiles(const std::vector<TRunFile>& files)
{
    std::vector<TWhere> where;
    for (const TRunFile& file : files)
        where.push_back(file.Produces ? TWhere{} : Locate(file));
    for (std::size_t a = 0; a < files.size(); ++a) {
        if (files[a].Input)
            continue;
        // Inputs first, so that a user hears of the file they would lose.
        for (const bool inputs : {true, false}) {
            for (std::size_t b = 0; b < files.size(); ++b) {
                if (b == a || files[b].Input != inputs || (!inputs && b < a))
                    continue;
                if (files[a].Produces && files[b].Produces)
                    continue;
                if (files[a].Produces || files[b].Produces) {
                    const bool aIsPattern = files[a].Produces != nullptr;
                    const TRunFile& pattern = aIsPattern ? files[a] : files[b];
                    const TRunFile& other = aIsPattern ? files[b] : files[a];
                    const auto name = PatternNameOf(pattern, where[aIsPattern ? b : a]);
                    if (!name)
                        continue;
                    if (other.Input)
                        throw EFileClash(Named(pattern) + " can write '" + pattern.PatternDirectory + *name +
                                         "', the same file as " + Named(other));
                    Clash(other, pattern);
                }
                if (!files[a].Produces && !files[b].Produces && SameFile(where[a], where[b]))
                    Clash(files[a], files[b]);
            }
        }
    }
}

}  // namespace torvane
