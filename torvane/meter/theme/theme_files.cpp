/*
 * Turns a stored theme description, given as text or as a file, into a complete theme.
 * ReadDescription parses the text, asks Base for the starting theme and lays the written values
 * over it; Base may call ReadFile, which calls ReadDescription again, so the deepest base is
 * completed first. The chain of files being read is passed along to stop a cycle and starts empty
 * in each public function.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "torvane/host/controls/form_reader.h"
#include "torvane/meter/theme/meter_themes.h"
#include "torvane/meter/theme/theme_description.h"

namespace torvane {

namespace fs = std::filesystem;

namespace {

// The files of the bases being read, innermost last, to find a cycle.
using TBaseChain = std::vector<fs::path>;

std::string Quoted(const std::string& text)
{
    constexpr std::size_t kShown = 80;
    return "'" + (text.size() > kShown ? text.substr(0, kShown) + "..." : text) + "'";
}

std::string BuiltInNames()
{
    std::string names;
    for (const TMeterTheme& theme : BuiltInThemes())
        names += (names.empty() ? "" : ", ") + theme.Name;
    return names;
}

// The text of a theme file of at most MaxThemeFileSize bytes (the size is asked first, so
// that a huge file is refused unread); EThemeError when it cannot be read.
std::string ReadThemeFile(const fs::path& file)
{
    const std::string name = Quoted(file.string());
    std::error_code error;
    const auto size = fs::file_size(file, error);
    if (error)
        throw EThemeError("theme " + name + ": cannot read it: " + error.message());
    if (size > MaxThemeFileSize)
        throw EThemeError("theme " + name + " is larger than " + std::to_string(MaxThemeFileSize >> 20) +
                          " MiB: no theme is");
    std::ifstream in(file, std::ios::binary);
    std::string text;
    // One byte beyond the limit, so that a file that grew after its size was asked shows itself:
    // 1048577 bytes read means too large.
    text.resize(MaxThemeFileSize + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad())
        throw EThemeError("theme " + name + ": cannot read it");
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > MaxThemeFileSize)
        throw EThemeError("theme " + name + " grew beyond " + std::to_string(MaxThemeFileSize >> 20) +
                          " MiB while it was read");
    return text;
}

bool IsThemeFile(const fs::path& file)
{
    std::error_code error;
    // With an error code, a missing path gives false instead of throwing, so callers raise their
    // own message.
    return fs::is_regular_file(file, error);
}

TMeterTheme ReadDescription(std::string_view text, const std::string& source, const fs::path& directory,
                            TBaseChain& chain);

TMeterTheme ReadFile(const fs::path& file, TBaseChain& chain)
{
    std::error_code error;
    // Spellings such as ./b and b must compare equal, or a cycle would be noticed late.
    fs::path key = fs::weakly_canonical(file, error);
    if (error)
        key = file;
    // When a is based on b and b on a, the chain holds a and b as a comes up again, and the
    // message shows a -> b -> a.
    if (std::find(chain.begin(), chain.end(), key) != chain.end()) {
        std::string cycle;
        for (const fs::path& link : chain)
            cycle += link.filename().string() + " -> ";
        throw EThemeError("theme " + Quoted(file.string()) + ": its bases form a cycle (" + cycle +
                          key.filename().string() + ")");
    }
    chain.push_back(key);
    // A file's relative base is looked for beside that file; a bare file name has an empty parent
    // path, hence the dot.
    TMeterTheme theme = ReadDescription(ReadThemeFile(file), "theme " + Quoted(file.string()),
                                        file.parent_path().empty() ? fs::path(".") : file.parent_path(), chain);
    chain.pop_back();
    return theme;
}

TMeterTheme Base(const std::string& base, const std::string& source, const fs::path& directory, TBaseChain& chain)
{
    if (base.empty())
        return TMeterTheme{};
    // A built-in name wins over a file of the same name; writing ./dark instead of dark reaches
    // the file.
    if (const TMeterTheme* builtIn = FindBuiltInTheme(base))
        return *builtIn;
    const fs::path file = fs::path(base).is_absolute() ? fs::path(base) : directory / base;
    if (!IsThemeFile(file))
        throw EThemeError(source + ": base " + Quoted(base) + " is neither a built-in theme (" + BuiltInNames() +
                          ") nor a readable file");
    return ReadFile(file, chain);
}

TMeterTheme ReadDescription(std::string_view text, const std::string& source, const fs::path& directory,
                            TBaseChain& chain)
{
    PublishThemeClasses();
    TMeterThemeDescription description(nullptr);
    // Only the parsing is wrapped: an error from a base already names its own source and would
    // otherwise gain a second prefix.
    try {
        ReadStoredDescription(text, description);
    } catch (const Exception& e) {
        throw EThemeError(source + ": " + e.what());
    }
    // The base is known only once the text is read, so the writes wait until now. With Base =
    // 'dark' and ColorScale = clAqua, the dark theme is copied and its scale colour alone
    // replaced.
    TMeterTheme theme = Base(description.Base(), source, directory, chain);
    description.ApplyEdits(theme);
    // Until this line the theme still carries its base's name.
    theme.Name = description.Name();
    return theme;
}

}  // namespace

TMeterTheme ReadMeterTheme(std::string_view text, const std::string& directory)
{
    TBaseChain chain;
    return ReadDescription(text, "theme", directory, chain);
}

TMeterTheme LoadMeterTheme(const std::string& nameOrFile)
{
    if (const TMeterTheme* builtIn = FindBuiltInTheme(nameOrFile))
        return *builtIn;
    if (!IsThemeFile(nameOrFile))
        throw EThemeError("theme " + Quoted(nameOrFile) + " is neither a built-in theme (" + BuiltInNames() +
                          ") nor a readable file");
    TBaseChain chain;
    return ReadFile(nameOrFile, chain);
}

}  // namespace torvane
