/*
 * Turns SVG path text into absolute figures and those figures into polygons. TPathParser walks the
 * text once with FPos: Parse takes a command letter, and Command reads its numbers through Point
 * or Number and adds segments until no number follows. FCurrent, FStart and FOpen carry the pen
 * from one command to the next, and faults leave as ENeedlePath with a 1-based position.
 * FlattenNeedlePath works on the parsed result alone and replaces curves by chords.
 */
#include "torvane/meter/model/needle_path.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <string>

namespace torvane {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Quoted(char c)
{
    if (c >= ' ' && c <= '~')
        return std::string("'") + c + "'";
    char code[8];
    // The cast keeps bytes above 0x7F from being sign-extended: 0xE9 prints as \xE9, which with
    // its terminator fits the buffer.
    std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned char>(c));
    return code;
}

class TPathParser {
public:
    // The parser keeps only a view, so the text must outlive it. Parse moves the result out, which
    // makes a parser good for one run.
    explicit TPathParser(std::string_view text) : FText(text) {}

    TNeedlePath Parse()
    {
        SkipSeparators(false);
        if (AtEnd())
            return {};
        if (FText[FPos] != 'M' && FText[FPos] != 'm')
            Fail("a path starts with M, found " + Quoted(FText[FPos]));
        while (!AtEnd()) {
            const char command = FText[FPos];
            const std::size_t at = FPos;
            ++FPos;
            // Whatever stands where a command is due is handed on as one. Z takes no numbers, so
            // in "M0 0L9 0Z5" the 5 is refused as an unknown command.
            Command(command, at);
            SkipSeparators(false);
        }
        if (FSegments == 0)
            throw ENeedlePath(FText.size(), "the path only moves and draws nothing");
        // At least one segment exists by now, so at least one figure survives.
        DropEmptyFigures();
        return std::move(FPath);
    }

private:
    bool AtEnd() const { return FPos >= FText.size(); }

    [[noreturn]] void Fail(const std::string& what) const { throw ENeedlePath(FPos + 1, what); }

    void SkipSeparators(bool comma)
    {
        while (!AtEnd() && (IsBlank(FText[FPos]) || (comma && FText[FPos] == ',')))
            ++FPos;
    }

    // A number follows (after blanks and one comma): the command repeats.
    bool NumberFollows()
    {
        SkipSeparators(true);
        if (AtEnd())
            return false;
        const char c = FText[FPos];
        return IsDigit(c) || c == '-' || c == '+' || c == '.';
    }

    double Number()
    {
        SkipSeparators(true);
        const std::size_t start = FPos;
        std::size_t pos = FPos;
        if (pos < FText.size() && (FText[pos] == '+' || FText[pos] == '-'))
            ++pos;
        // Only digits or a point may start the number itself: from_chars would also take
        // "inf" and "nan", which no path may hold.
        if (pos >= FText.size() || !(IsDigit(FText[pos]) || FText[pos] == '.'))
            Fail("expected a number");
        // from_chars accepts a minus but no plus, so a plus is stepped over. The check above has
        // already refused "+-5", which would otherwise pass as -5.
        const std::size_t digits = FText[start] == '+' ? start + 1 : start;
        double value = 0;
        const char* first = FText.data() + digits;
        const char* last = FText.data() + FText.size();
        // The longest valid number is taken and the rest left for the next call: "10-5" gives 10
        // and -5, "1.5.5" gives 1.5 and .5.
        const auto [end, error] = std::from_chars(first, last, value);
        if (error == std::errc::invalid_argument || end == first)
            Fail("expected a number");
        // FPos still stands on the number's first character, so the error points there and not
        // behind it.
        if (error == std::errc::result_out_of_range || !std::isfinite(value) ||
            std::fabs(value) > kNeedlePathMaxCoordinate)
            Fail("number out of range (at most " + std::to_string(static_cast<int>(kNeedlePathMaxCoordinate)) +
                 " either way)");
        FPos = static_cast<std::size_t>(end - FText.data());
        return value;
    }

    // A coordinate after a relative move is added: held to the same range.
    double Checked(double value, std::size_t at) const
    {
        // From X 9990 a relative move of 20 gives 10010 and is refused. The negated test would
        // refuse a NaN too.
        if (!(std::fabs(value) <= kNeedlePathMaxCoordinate))
            throw ENeedlePath(at + 1, "the path leaves the range of " +
                                          std::to_string(static_cast<int>(kNeedlePathMaxCoordinate)) + " either way");
        return value;
    }

    // Where the next number starts.
    std::size_t NumberStart()
    {
        SkipSeparators(true);
        return FPos;
    }

    TNeedlePoint Point(bool relative)
    {
        // Taken before the numbers are read, so that a sum out of range is reported at the start
        // of the pair.
        const std::size_t at = NumberStart();
        const double x = Number();
        const double y = Number();
        if (!relative)
            return {x, y};
        // FCurrent moves only when a segment is added or a figure starts or closes, so all points
        // of a relative curve count from the curve's start: from (5, 0), "c10 0 20 0 30 0" gives X
        // 15, 25 and 35.
        return {Checked(FCurrent.X + x, at), Checked(FCurrent.Y + y, at)};
    }

    void StartFigure(TNeedlePoint at)
    {
        FPath.Figures.push_back({at, {}});
        FCurrent = at;
        FStart = at;
        FOpen = true;
    }

    void Add(const TNeedleSegment& segment)
    {
        // The count runs over all figures; segment 4096 is accepted and the next one refused.
        if (++FSegments > kNeedlePathMaxSegments)
            Fail("more than " + std::to_string(kNeedlePathMaxSegments) + " segments");
        // Drawing after Z without a new M opens another figure at the point Z returned to.
        if (!FOpen)
            StartFigure(FCurrent);
        FPath.Figures.back().Segments.push_back(segment);
        FCurrent = segment.To;
    }

    void Command(char command, std::size_t at)
    {
        const bool relative = command >= 'a' && command <= 'z';
        switch (command) {
        case 'M':
        case 'm':
            // The first pair moves and further pairs draw lines: "m5 0 5 0" starts at (5, 0) and
            // draws to (10, 0). A leading m counts from the origin, where FCurrent begins.
            StartFigure(Point(relative));
            while (NumberFollows())
                Add({TNeedleSegment::Line, {}, {}, Point(relative)});
            return;
        case 'L':
        case 'l':
            // The body runs before the test, so a command without any number fails in Number
            // instead of being ignored.
            do
                Add({TNeedleSegment::Line, {}, {}, Point(relative)});
            while (NumberFollows());
            return;
        case 'H':
        case 'h':
            do {
                const std::size_t numberAt = NumberStart();
                const double x = Number();
                Add({TNeedleSegment::Line, {}, {}, {relative ? Checked(FCurrent.X + x, numberAt) : x, FCurrent.Y}});
            } while (NumberFollows());
            return;
        case 'V':
        case 'v':
            do {
                const std::size_t numberAt = NumberStart();
                const double y = Number();
                Add({TNeedleSegment::Line, {}, {}, {FCurrent.X, relative ? Checked(FCurrent.Y + y, numberAt) : y}});
            } while (NumberFollows());
            return;
        case 'Q':
        case 'q':
            do {
                const TNeedlePoint c1 = Point(relative);
                Add({TNeedleSegment::Quadratic, c1, {}, Point(relative)});
            } while (NumberFollows());
            return;
        case 'C':
        case 'c':
            do {
                const TNeedlePoint c1 = Point(relative);
                const TNeedlePoint c2 = Point(relative);
                Add({TNeedleSegment::Cubic, c1, c2, Point(relative)});
            } while (NumberFollows());
            return;
        case 'Z':
        case 'z':
            // No closing segment is added, because figures close by themselves; "M0 0Z" therefore
            // still counts as drawing nothing.
            FCurrent = FStart;
            FOpen = false;
            return;
        default: throw ENeedlePath(at + 1, "unknown command " + Quoted(command));
        }
    }

    // A move followed by another move leaves a figure without segments.
    void DropEmptyFigures()
    {
        std::erase_if(FPath.Figures, [](const TNeedleFigure& f) { return f.Segments.empty(); });
    }

    std::string_view FText;
    std::size_t FPos = 0;
    TNeedlePath FPath;
    TNeedlePoint FCurrent;
    TNeedlePoint FStart;
    bool FOpen = false;
    std::size_t FSegments = 0;
};

TNeedlePoint Lerp(TNeedlePoint a, TNeedlePoint b, double t) { return {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t}; }

double Length(double x, double y) { return std::sqrt(x * x + y * y); }

// Pieces that keep a curve within `tolerance` of its chords: the bound of the second
// differences of its control points (quadratic 1/4, cubic 3/4 of it over the pieces squared).
int CurvePieces(double secondDifference, double factor, double tolerance)
{
    constexpr int kMaxPieces = 64;
    // Also catches a NaN tolerance, and keeps zero out of the division below.
    if (!(tolerance > 0))
        return kMaxPieces;
    // A quadratic from (0, 0) over (50, 50) to (100, 0) has a second difference of 100; with
    // tolerance 0.25 that is sqrt(0.25 * 100 / 0.25) = 10 pieces.
    const double pieces = std::ceil(std::sqrt(factor * secondDifference / tolerance));
    // A control polygon without bend gives 0 and is raised to 1. Clamping before the cast keeps
    // huge values within int.
    return static_cast<int>(std::clamp(pieces, 1.0, static_cast<double>(kMaxPieces)));
}

}  // namespace

TNeedlePath ParseNeedlePath(std::string_view text) { return TPathParser(text).Parse(); }

void FlattenNeedlePath(const TNeedlePath& path, double tolerance, std::vector<TNeedlePoint>& points,
                       std::vector<std::size_t>& ends)
{
    for (const TNeedleFigure& figure : path.Figures) {
        TNeedlePoint from = figure.Start;
        points.push_back(from);
        for (const TNeedleSegment& s : figure.Segments) {
            if (s.Kind == TNeedleSegment::Quadratic) {
                const double d = Length(from.X - 2 * s.Control1.X + s.To.X, from.Y - 2 * s.Control1.Y + s.To.Y);
                const int n = CurvePieces(d, 0.25, tolerance);
                // Only inner points are made here; the start is already in the list and the exact
                // end is added below.
                for (int i = 1; i < n; ++i) {
                    const double t = static_cast<double>(i) / n;
                    // Repeated interpolation gives the curve point: for (0, 0), (50, 50), (100, 0)
                    // at t 0.5, (25, 25) and (75, 25) meet at (50, 25).
                    points.push_back(Lerp(Lerp(from, s.Control1, t), Lerp(s.Control1, s.To, t), t));
                }
            } else if (s.Kind == TNeedleSegment::Cubic) {
                // A cubic has two second differences, and the larger one sets the number of
                // pieces.
                const double d =
                    std::max(Length(from.X - 2 * s.Control1.X + s.Control2.X, from.Y - 2 * s.Control1.Y + s.Control2.Y),
                             Length(s.Control1.X - 2 * s.Control2.X + s.To.X,
                                    s.Control1.Y - 2 * s.Control2.Y + s.To.Y));
                const int n = CurvePieces(d, 0.75, tolerance);
                for (int i = 1; i < n; ++i) {
                    const double t = static_cast<double>(i) / n;
                    const TNeedlePoint a = Lerp(from, s.Control1, t);
                    const TNeedlePoint b = Lerp(s.Control1, s.Control2, t);
                    const TNeedlePoint c = Lerp(s.Control2, s.To, t);
                    points.push_back(Lerp(Lerp(a, b, t), Lerp(b, c, t), t));
                }
            }
            points.push_back(s.To);
            from = s.To;
        }
        // The index counts from the front of the whole list, including points the caller already
        // had there: a triangle and then a four-point figure in an empty list give 3 and 7. The
        // start point is not repeated at the end.
        ends.push_back(points.size());
    }
}

}  // namespace torvane
