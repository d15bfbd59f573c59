#pragma once
// Rendering tests of the dial stages (background to caption) read the recorded operations
// of one Paint up to the point where the needle stage begins, marked through the
// OnBeforeDrawNeedle hook, which receives the same off-screen canvas.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/font.h"
#include "torvane/host/graphics/types.h"
#include "torvane/meter/meter.h"
#include "temp_dir.h"
#include "tests/meter/demo_meter.h"

namespace torvane {

using TDialLines = std::vector<std::string>;

inline constexpr std::string_view kNeedleStageMark = "-- needle stage";

// The font Meter1 takes from the form (ParentFont). A parentless meter keeps the default
// font, so tests of the demonstration meter set it to match the program.
inline TFont DemoFormFont()
{
    TFont font;
    font.SetName("MS Sans Serif");
    font.SetHeight(-13);
    font.SetColor(clWindowText);
    return font;
}

inline std::unique_ptr<TMeter> MakeDemoDialMeter()
{
    auto meter = MakeDemoMeter();
    meter->SetFont(DemoFormFont());
    return meter;
}

// Writes stored values that the setters would refuse or reorder, as a stored description
// can: everything `write` does happens while csLoading is set.
template <class Write>
void WriteAsLoaded(TMeter& meter, Write write)
{
    meter.SetComponentState(meter.ComponentState() + TComponentState{csLoading});
    write(meter);
    meter.SetComponentState(meter.ComponentState() - TComponentState{csLoading});
}

// Attaches a recorder and a needle-stage hook for one Paint and takes both off again,
// also when the Paint throws.
class TDialPaintScope {
public:
    TDialPaintScope(TMeter& meter, TBeforeDrawNeedleEvent hook) : FMeter(meter), FSaved(meter.OnBeforeDrawNeedle)
    {
        meter.OnBeforeDrawNeedle = std::move(hook);
    }
    ~TDialPaintScope()
    {
        FMeter.PaintRecorder = nullptr;
        FMeter.OnBeforeDrawNeedle = FSaved;
    }
    TDialPaintScope(const TDialPaintScope&) = delete;
    TDialPaintScope& operator=(const TDialPaintScope&) = delete;

private:
    TMeter& FMeter;
    TBeforeDrawNeedleEvent FSaved;
};

// The operations of the dial stages of one Paint.
inline TDialLines DialTrace(TMeter& meter)
{
    TDialLines lines;
    bool reachedNeedles = false;
    {
        TDialPaintScope scope(meter, [&](TObject*, TCanvas&, bool&) { reachedNeedles = true; });
        meter.PaintRecorder = [&](std::string_view line) {
            if (!reachedNeedles)
                lines.emplace_back(line);
        };
        meter.Paint();
    }
    return lines;
}

// The off-screen picture as the dial stages leave it (nullptr when Paint drew nothing).
inline std::unique_ptr<TBitmap> DialPicture(TMeter& meter)
{
    std::unique_ptr<TBitmap> picture;
    TDialPaintScope scope(meter, [&](TObject*, TCanvas& canvas, bool&) {
        picture = std::make_unique<TBitmap>();
        picture->Assign(*canvas.Surface());
    });
    meter.Paint();
    return picture;
}

// The lines that start with `prefix`, in order.
inline TDialLines LinesStartingWith(const TDialLines& lines, std::string_view prefix)
{
    TDialLines out;
    for (const auto& line : lines)
        if (line.starts_with(prefix))
            out.push_back(line);
    return out;
}

// The lines after the first one equal to `first` up to, not including, the next one
// equal to `last` (to the end when there is none).
inline TDialLines LinesBetween(const TDialLines& lines, std::string_view first, std::string_view last)
{
    TDialLines out;
    std::size_t i = 0;
    while (i < lines.size() && lines[i] != first)
        ++i;
    for (++i; i < lines.size() && lines[i] != last; ++i)
        out.push_back(lines[i]);
    return out;
}

// The integer arguments of a recorded line such as "MoveTo 103 199".
inline std::vector<int> LineArguments(const std::string& line)
{
    std::istringstream in(line);
    std::string op;
    in >> op;
    std::vector<int> args;
    int v = 0;
    while (in >> v)
        args.push_back(v);
    return args;
}

struct TTick {
    TPoint Outer;
    TPoint Inner;
    friend bool operator==(const TTick&, const TTick&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const TTick& t)
{
    return out << "(" << t.Outer.X << "," << t.Outer.Y << ")->(" << t.Inner.X << "," << t.Inner.Y << ")";
}

// The scale stage of a trace, split at its landmarks: the ticks before the label margins
// are measured (the minor ticks), the ticks after them (the major ticks), the label
// TextOut lines and texts, and the caption's lines from its Font.Assign on.
struct TScaleParts {
    std::vector<TTick> Minor;
    std::vector<TTick> Major;
    TDialLines LabelTextOuts;
    std::vector<std::string> Labels;
    TDialLines Caption;
};

// The result n of the first recorded measurement "TextWidth "..." = n" (or TextHeight)
// that starts with `prefix`; a test failure when there is none.
inline int Measured(const TDialLines& trace, const std::string& prefix)
{
    for (const auto& line : trace)
        if (line.starts_with(prefix))
            return std::stoi(line.substr(line.rfind('=') + 1));
    ADD_FAILURE() << "no line " << prefix;
    return 0;
}

// The quoted text at the end of a recorded TextOut line (escapes are not undone).
inline std::string QuotedText(const std::string& line)
{
    const auto open = line.find('"');
    return open == std::string::npos ? "" : line.substr(open + 1, line.size() - open - 2);
}

inline TScaleParts SplitScale(const TDialLines& trace)
{
    TScaleParts parts;
    std::size_t captionStart = trace.size();
    for (std::size_t i = 0; i < trace.size(); ++i)
        if (trace[i].starts_with("Font.Assign"))
            captionStart = i;
    bool marginsMeasured = false;
    for (std::size_t i = 0; i < captionStart; ++i) {
        const std::string& line = trace[i];
        if (line.starts_with("TextWidth"))
            marginsMeasured = true;
        if (line.starts_with("MoveTo") && i + 1 < trace.size() && trace[i + 1].starts_with("LineTo")) {
            const auto from = LineArguments(line);
            const auto to = LineArguments(trace[i + 1]);
            (marginsMeasured ? parts.Major : parts.Minor).push_back({{from[0], from[1]}, {to[0], to[1]}});
        }
        if (line.starts_with("TextOut")) {
            parts.LabelTextOuts.push_back(line);
            parts.Labels.push_back(QuotedText(line));
        }
    }
    parts.Caption.assign(trace.begin() + static_cast<std::ptrdiff_t>(captionStart), trace.end());
    return parts;
}

// Image files for the background tests.
class TDialImageDir {
public:
    // A 32-bit BMP file of the given size filled with one colour ($00RRGGBB pixel word).
    std::string Image(int width, int height, std::uint32_t pixel = 0x00336699)
    {
        TBitmap b;
        b.SetSize(width, height);
        for (int y = 0; y < height; ++y) {
            std::uint8_t* row = b.ScanLine(y);
            for (int x = 0; x < width; ++x) {
                row[4 * x] = static_cast<std::uint8_t>(pixel);
                row[4 * x + 1] = static_cast<std::uint8_t>(pixel >> 8);
                row[4 * x + 2] = static_cast<std::uint8_t>(pixel >> 16);
            }
        }
        const std::string file = FDir.File("image" + std::to_string(width) + "x" + std::to_string(height) + ".bmp");
        b.SaveToFile(file);
        return file;
    }

private:
    TTempDir FDir;
};

}  // namespace torvane
