#pragma once
#pragma GCC visibility push(default)
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "torvane/host/graphics/sysutils.h"

namespace torvane {

// A point of a needle's own frame: the pivot at the origin, the needle pointing along +x,
// +y to the right of the needle as seen from the pivot; one unit is one percent of the
// needle's length.
struct TNeedlePoint {
    double X = 0;  // along the needle
    double Y = 0;  // across it
    // The same in every field.
    friend bool operator==(const TNeedlePoint&, const TNeedlePoint&) = default;
};

// One piece of a needle path, from the end of the piece before it.
struct TNeedleSegment {
    // A straight line, a quadratic curve (one control point) or a cubic one (two).
    enum TKind : std::uint8_t { Line, Quadratic, Cubic };
    TKind Kind = Line;      // what the piece is
    TNeedlePoint Control1;  // the curves' first control point
    TNeedlePoint Control2;  // the cubic curve's second control point
    TNeedlePoint To;        // where the piece ends
    // The same in every field.
    friend bool operator==(const TNeedleSegment&, const TNeedleSegment&) = default;
};

// One closed figure of a path: it starts at Start and runs through its segments; the
// figure closes back to Start whether or not the text said Z.
struct TNeedleFigure {
    TNeedlePoint Start;                    // where the figure starts
    std::vector<TNeedleSegment> Segments;  // its pieces in order
    // The same in every field.
    friend bool operator==(const TNeedleFigure&, const TNeedleFigure&) = default;
};

// SVG path data parsed into absolute figures (see ParseNeedlePath).
struct TNeedlePath {
    std::vector<TNeedleFigure> Figures;  // the figures in the order they are drawn
    // No figure: the text was empty.
    bool Empty() const { return Figures.empty(); }
    // The same in every field.
    friend bool operator==(const TNeedlePath&, const TNeedlePath&) = default;
};

// A path text that cannot be a needle: the message names the fault and the 1-based byte
// position in the text where it lies ("needle path: expected a number at position 7").
class ENeedlePath : public EConvertError {
public:
    // The fault `what` at byte `position` (from 1).
    ENeedlePath(std::size_t position, const std::string& what)
        : EConvertError("needle path: " + what + " at position " + std::to_string(position)), FPosition(position)
    {
    }
    // Where the fault lies, from 1.
    std::size_t Position() const { return FPosition; }

private:
    std::size_t FPosition;
};

// The most segments a needle path may have, and the largest coordinate (in either
// direction, after relative moves are added up): a hundred needle lengths.
inline constexpr std::size_t kNeedlePathMaxSegments = 4096;
inline constexpr double kNeedlePathMaxCoordinate = 10000;

// Parses SVG path data as design tools write it: the commands M, L, H, V, C, Q and Z in
// upper case (absolute) or lower case (relative), numbers separated by blanks or commas
// (or by nothing where the next sign or point ends a number), a command repeated for each
// further set of numbers (after M: L). A blank text is the empty path. Refused with
// ENeedlePath: any other command, a missing or malformed number, a number that is not
// finite or beyond kNeedlePathMaxCoordinate, more than kNeedlePathMaxSegments segments,
// a path that does not start with M, and a path that only moves (it would draw nothing).
TNeedlePath ParseNeedlePath(std::string_view text);

// The figures of `path` as polygons: their points are appended to `points`, and the
// index one past each polygon's last point to `ends`. Curves become straight pieces no
// farther than `tolerance` (in path units) from the curve, at most 64 pieces a curve.
void FlattenNeedlePath(const TNeedlePath& path, double tolerance, std::vector<TNeedlePoint>& points,
                       std::vector<std::size_t>& ends);

}  // namespace torvane

#pragma GCC visibility pop
