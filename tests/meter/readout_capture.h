#pragma once
// What the readout stage of one repaint records: the clip it sets, the text it measures
// and where it draws it, read from the lines of the meter's PaintRecorder.
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "torvane/host/graphics/types.h"
#include "torvane/meter/meter.h"

namespace torvane {

struct TReadoutDraw {
    bool Drawn = false;              // a readout TextOut was recorded
    std::string Text;                // its text, unescaped
    TPoint At;                       // its top-left corner
    int Width = 0;                   // the TextWidth recorded for it
    int Height = 0;                  // the TextHeight recorded for it
    TRect Clip;                      // the ClipRect set before it
    std::vector<std::string> Lines;  // every line of the repaint
};

// The text inside the quotes of a recorded line, with '\"' and '\\' unescaped.
inline std::string RecordedQuoted(std::string_view line)
{
    std::string text;
    const std::size_t open = line.find('"');
    for (std::size_t i = open + 1; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\' && i + 1 < line.size())
            ++i;
        text += line[i];
    }
    return text;
}

// Repaints the meter with a recorder attached; the readout is what follows the first
// "ClipRect x1 y1 x2 y2" line: its TextWidth and its TextOut.
inline TReadoutDraw RecordReadout(TMeter& meter)
{
    TReadoutDraw draw;
    meter.PaintRecorder = [&](std::string_view line) { draw.Lines.emplace_back(line); };
    meter.Paint();
    meter.PaintRecorder = nullptr;
    bool inReadout = false;
    for (const std::string& line : draw.Lines) {
        if (!inReadout && line.starts_with("ClipRect ") && line != "ClipRect none") {
            std::istringstream(line.substr(9)) >> draw.Clip.Left >> draw.Clip.Top >> draw.Clip.Right >>
                draw.Clip.Bottom;
            inReadout = true;
        } else if (inReadout && line.starts_with("TextWidth ")) {
            draw.Width = std::stoi(line.substr(line.rfind(' ') + 1));
        } else if (inReadout && line.starts_with("TextHeight ")) {
            draw.Height = std::stoi(line.substr(line.rfind(' ') + 1));
        } else if (inReadout && line.starts_with("TextOut ")) {
            std::istringstream(line.substr(8)) >> draw.At.X >> draw.At.Y;
            draw.Text = RecordedQuoted(line);
            draw.Drawn = true;
            break;
        }
    }
    return draw;
}

}  // namespace torvane
