#include "torvane/host/graphics/canvas_recorder.h"

#include <array>
#include <cstdio>

namespace torvane {

std::string RecordedColor(TColor color)
{
    std::array<char, 16> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "$%08X", static_cast<std::uint32_t>(color));
    return buffer.data();
}

std::string RecordedText(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

std::string RecordedCopyMode(TCopyMode mode)
{
    switch (mode) {
    case SRCCOPY: return "SRCCOPY";
    case SRCAND: return "SRCAND";
    case SRCPAINT: return "SRCPAINT";
    }
    return RecordedColor(static_cast<TColor>(mode));
}

std::string RecordedFont(const TFont& font)
{
    static constexpr std::array<const char*, 4> kStyleNames = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
    std::string styles;
    for (std::size_t s = 0; s < kStyleNames.size(); ++s)
        if (font.Style().Contains(static_cast<TFontStyle>(s))) {
            if (!styles.empty())
                styles += ',';
            styles += kStyleNames[s];
        }
    return "Font.Assign " + RecordedText(font.Name()) + ' ' + std::to_string(font.Height()) + ' ' +
           RecordedColor(font.Color()) + " [" + styles + ']';
}

std::string RecordedCall(std::string_view op, std::initializer_list<std::int64_t> args)
{
    std::string out(op);
    for (std::int64_t a : args) {
        out += ' ';
        out += std::to_string(a);
    }
    return out;
}

std::string RecordedPolygon(std::span<const TPoint> points)
{
    std::string out = "Polygon";
    for (TPoint p : points) {
        out += ' ';
        out += std::to_string(p.X);
        out += ' ';
        out += std::to_string(p.Y);
    }
    return out;
}

}  // namespace torvane
