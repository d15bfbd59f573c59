/*
 * Attaches a recorder to a bitmap's canvas and compares the text lines it receives with the exact
 * lines expected, in call order. State changes, drawing operations and text measurements go
 * through the same recorder, so the tests fix both the wording of each line and which calls
 * produce one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/canvas.h"

namespace torvane {

namespace {

struct TRecordedCanvas {
    // Bitmap has to stay declared before Canvas: members are initialised in declaration order, and
    // Canvas is bound to the bitmap's own canvas.
    TBitmap Bitmap;
    TCanvas& Canvas;
    std::vector<std::string> Lines;

    TRecordedCanvas() : Canvas(Bitmap.Canvas())
    {
        Bitmap.SetSize(8, 8);
        // The recorder is set after SetSize, so Lines holds only what follows. The lambda keeps
        // this, so a copied or moved object would leave it pointing at the old one; the view is
        // copied into a string because it owns no text.
        Canvas.SetRecorder([this](std::string_view line) { Lines.emplace_back(line); });
    }
};

TEST(CanvasRecorder, StateChangesOneLineEachInTheirExactForm)
{
    TRecordedCanvas r;
    r.Canvas.Pen().SetColor(clRed);
    // Setting the same pen colour again still gives a line, unlike the repeated font colour in the
    // next test.
    r.Canvas.Pen().SetColor(clRed);
    // A system colour is recorded by its own value, $FF00000F, not as the RGB colour it resolves
    // to.
    r.Canvas.Brush().SetColor(clBtnFace);
    r.Canvas.Brush().SetStyle(bsClear);
    r.Canvas.Brush().SetStyle(bsSolid);
    r.Canvas.Brush().SetColor(static_cast<TColor>(0x00ABCDEF));
    r.Canvas.SetCopyMode(SRCAND);
    r.Canvas.SetCopyMode(SRCPAINT);
    r.Canvas.SetCopyMode(SRCOVER);
    r.Canvas.SetCopyMode(DSTOUT);
    r.Canvas.SetCopyMode(SRCCOPY);
    EXPECT_EQ(r.Lines, (std::vector<std::string>{"Pen.Color $000000FF", "Pen.Color $000000FF", "Brush.Color $FF00000F",
                                                 "Brush.Style bsClear", "Brush.Style bsSolid", "Brush.Color $00ABCDEF",
                                                 "CopyMode SRCAND", "CopyMode SRCPAINT", "CopyMode SRCOVER",
                                                 "CopyMode DSTOUT", "CopyMode SRCCOPY"}));
}

TEST(CanvasRecorder, EveryFontChangeIsOneAssignLineWithTheResultingFont)
{
    TRecordedCanvas r;
    TFont font;
    font.SetName("Odd \"Face\" \\ Name");
    font.SetHeight(-13);
    // The styles are given out of order on purpose: the line lists them as bold, italic,
    // underline, strikeout. Changes to this separate font record nothing until it is assigned to
    // the canvas.
    font.SetStyle({fsStrikeOut, fsBold, fsUnderline, fsItalic});
    r.Canvas.Font().Assign(font);
    // Assigning an equal font is recorded again, while setting an equal colour below is not, so
    // six calls on the canvas's font give five lines.
    r.Canvas.Font().Assign(font);
    r.Canvas.Font().SetStyle({fsItalic});
    r.Canvas.Font().SetColor(clBlue);
    r.Canvas.Font().SetColor(clBlue);  // no change, no line
    r.Canvas.Font() = TFont();
    EXPECT_EQ(r.Lines,
              (std::vector<std::string>{
                  R"(Font.Assign "Odd \"Face\" \\ Name" -13 $FF000008 [fsBold,fsItalic,fsUnderline,fsStrikeOut])",
                  R"(Font.Assign "Odd \"Face\" \\ Name" -13 $FF000008 [fsBold,fsItalic,fsUnderline,fsStrikeOut])",
                  R"(Font.Assign "Odd \"Face\" \\ Name" -13 $FF000008 [fsItalic])",
                  R"(Font.Assign "Odd \"Face\" \\ Name" -13 $00FF0000 [fsItalic])",
                  R"(Font.Assign "MS Sans Serif" -11 $FF000008 [])"}));
}

TEST(CanvasRecorder, OperationsOneLineEachWithTheirArguments)
{
    TRecordedCanvas r;
    TBitmap source;
    source.SetSize(3, 4);
    const TPoint triangle[] = {{0, 0}, {6, -1}, {0, 4}};
    r.Canvas.MoveTo(1, -2);
    r.Canvas.LineTo(3, 4);
    // The rectangle reaches far beyond the 8 x 8 bitmap, yet its arguments are recorded as given,
    // not clipped.
    r.Canvas.Rectangle(0, 0, 305, 217);
    r.Canvas.FillRect(Rect(1, 2, 3, 4));
    r.Canvas.Ellipse(62, 24, 243, 204);
    r.Canvas.Arc(1, 2, 3, 4, 5, 6, 7, 8);
    r.Canvas.Pie(50, 12, 255, 216, 111, 25, 103, 199);
    r.Canvas.Polygon(triangle);
    // An empty polygon is still recorded, as the bare word without coordinates.
    r.Canvas.Polygon({});
    // A measurement's line ends with its result. The width depends on the font, so the expected
    // line is built from the returned value.
    const int width = r.Canvas.TextWidth("a\"b\\c");
    const int height = r.Canvas.TextHeight("");
    r.Canvas.TextOut(5, 6, "-100.0");
    // A source bitmap appears in the line only by its size, 3x4.
    r.Canvas.Draw(1, 2, source);
    r.Canvas.StretchDraw(Rect(0, 0, 10, 12), source);
    r.Canvas.SetPixel(1, 2, clRed);
    EXPECT_EQ(height, 0);
    EXPECT_EQ(r.Lines, (std::vector<std::string>{"MoveTo 1 -2", "LineTo 3 4", "Rectangle 0 0 305 217",
                                                 "FillRect 1 2 3 4", "Ellipse 62 24 243 204", "Arc 1 2 3 4 5 6 7 8",
                                                 "Pie 50 12 255 216 111 25 103 199", "Polygon 0 0 6 -1 0 4", "Polygon",
                                                 "TextWidth \"a\\\"b\\\\c\" = " + std::to_string(width),
                                                 "TextHeight \"\" = 0", "TextOut 5 6 \"-100.0\"", "Draw 1 2 3x4",
                                                 "StretchDraw 0 0 10 12 3x4", "Pixels 1 2 $000000FF"}));
}

}  // namespace

}  // namespace torvane
