#include "tools/meter-render/form_file.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

#include "host/graphics/sysutils.h"

namespace {

struct TFileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

[[noreturn]] void CannotRead(const std::string& fileName)
{
    throw Exception("cannot read '" + fileName + "': " + std::generic_category().message(errno));
}

} // namespace

std::string ReadFormFile(const std::string& fileName)
{
    const std::unique_ptr<std::FILE, TFileCloser> file(std::fopen(fileName.c_str(), "rb"));
    if (!file)
        CannotRead(fileName);
    std::string text;
    char buffer[65536];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        text.append(buffer, n);
    if (std::ferror(file.get()))
        CannotRead(fileName);
    return text;
}
