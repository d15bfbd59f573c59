/*
 * Draws through the canvases of controls and reads the form's bitmap back to see which pixels
 * changed. The fixture empties the log and prepares a white surface of 20 by 12 pixels, which Rows
 * turns into lines of text that can be compared as a picture. The tests follow a drawing call from
 * the control's own coordinates through its parents' offsets and clipping to the surface,
 * including coordinates near the limits of int and controls that have no surface. The last one
 * follows an invalidation up to the form and the repaint back down.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "torvane/host/graphics/canvas.h"
#include "tests/host_controls/test_classes.h"

namespace torvane {

namespace {

class GraphicCanvas : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestLog().clear();
        form.Bitmap().SetSize(20, 12);
        form.Bitmap().Canvas().Brush().SetColor(clWhite);
        form.Bitmap().Canvas().FillRect({0, 0, 20, 12});
    }

    // The rows of the surface as text: '#' red, '.' white, '?' anything else.
    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        for (int y = 0; y < form.Bitmap().Height(); ++y) {
            std::string row;
            for (int x = 0; x < form.Bitmap().Width(); ++x) {
                const std::uint32_t p = form.Bitmap().PixelWord(x, y);
                // Pixel words are 0xRRGGBB, so red is 0xFF0000. A colour that is neither red nor
                // white shows as '?' and cannot pass for either.
                row += p == 0xFF0000u ? '#' : p == 0xFFFFFFu ? '.' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }

    TTestForm form{nullptr};
};

TEST_F(GraphicCanvas, DrawsAtTheControlsOffsetClippedToItsBounds)
{
    TProbe probe(nullptr);
    probe.SetBounds(10, 5, 4, 3);
    probe.SetParent(&form);
    probe.Canvas().Brush().SetColor(clRed);
    // The rectangle is in the control's coordinates and overshoots on all four sides; only the 4
    // by 3 box at columns 10 to 13 and rows 5 to 7 may turn red.
    probe.Canvas().FillRect({-5, -5, 100, 100});
    const std::vector<std::string> expected = {
        "....................", "....................", "....................", "....................",
        "....................", "..........####......", "..........####......", "..........####......",
        "....................", "....................", "....................", "....................",
    };
    EXPECT_EQ(Rows(), expected);
}

TEST_F(GraphicCanvas, NestedContainersAddTheirOffsetsAndClip)
{
    TWinControl panel(nullptr);
    panel.SetBounds(3, 2, 10, 6);
    panel.SetParent(&form);
    TProbe probe(nullptr);
    probe.SetBounds(8, 4, 5, 5);  // reaches past the panel's right and bottom edges
    probe.SetParent(&panel);
    // The offsets add up to 3 + 8 = 11 and 2 + 4 = 6. The panel covers columns 3 to 12 and rows 2
    // to 7, so only a 2 by 2 corner of the probe's 5 by 5 box remains visible.
    EXPECT_EQ(probe.SurfaceOrigin(), (TPoint{11, 6}));
    probe.Canvas().Brush().SetColor(clRed);
    probe.Canvas().FillRect({0, 0, 5, 5});
    const std::vector<std::string> rows = Rows();
    EXPECT_EQ(rows[5], "....................");
    EXPECT_EQ(rows[6], "...........##.......");
    EXPECT_EQ(rows[7], "...........##.......");
    EXPECT_EQ(rows[8], "....................");
}

// Edges at the ends of the int range: sums saturate instead of wrapping round to the
// other end, so a control far off the surface stays off it and draws nothing.
TEST_F(GraphicCanvas, ControlsAtTheEdgesOfTheCoordinateRangeStayThere)
{
    TWinControl panel(nullptr);
    panel.SetBounds(2147483000, -2147483000, 1000, 1000);
    panel.SetParent(&form);
    TProbe probe(nullptr);
    probe.SetBounds(2147483000, -2147483000, 1000, 1000);
    // 2147483000 + 1000 exceeds INT_MAX by 353, so the right edge stops there. The bottom edge,
    // -2147482000, still fits and is exact.
    EXPECT_EQ(probe.BoundsRect(), (TRect{2147483000, -2147483000, INT_MAX, -2147482000}));
    probe.SetParent(&panel);
    // Both sums of the panel's and the probe's positions leave the int range, one at each end.
    EXPECT_EQ(probe.SurfaceOrigin(), (TPoint{INT_MAX, INT_MIN}));
    probe.Canvas().Brush().SetColor(clRed);
    probe.Canvas().FillRect({-5, -5, 100, 100});
    // Directly on the form the origin fits in an int but is still far off the surface, so this
    // second fill must leave no trace either.
    probe.SetParent(&form);
    probe.Canvas().FillRect({-5, -5, 100, 100});
    EXPECT_EQ(Rows(), std::vector<std::string>(12, "...................."));
}

TEST_F(GraphicCanvas, WithoutASurfaceTheCanvasDiscardsButStillRecords)
{
    TProbe orphan(nullptr);
    orphan.SetBounds(0, 0, 5, 5);
    std::vector<std::string> lines;
    orphan.Canvas().SetRecorder([&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(orphan.Canvas().Surface(), nullptr);
    orphan.Canvas().FillRect({0, 0, 5, 5});
    // The recorder gets one line for the fill although there was nothing to draw on.
    EXPECT_EQ(lines.size(), 1u);

    // A parent alone is not enough: this one has no surface to pass on.
    TWinControl surfaceless(nullptr);
    orphan.SetParent(&surfaceless);
    EXPECT_EQ(orphan.Canvas().Surface(), nullptr);

    // The recorder stays with the control's canvas when it gets a surface.
    orphan.SetParent(&form);
    orphan.Canvas().Brush().SetColor(clRed);
    orphan.Canvas().FillRect({0, 0, 2, 1});
    EXPECT_EQ(Rows()[0], "##..................");
    // The recorded line keeps the coordinates as given to the canvas.
    EXPECT_EQ(lines.back(), "FillRect 0 0 2 1");
}

TEST_F(GraphicCanvas, AnUpdateAfterInvalidateRepaintsVisibleChildrenInOrder)
{
    auto& a = CreateComponent<TProbe>(form);
    auto& panel = CreateComponent<TWinControl>(form);
    auto& b = CreateComponent<TProbe>(form);
    auto& hidden = CreateComponent<TProbe>(form);
    a.SetName("A");
    b.SetName("B");
    hidden.SetName("Hidden");
    a.SetParent(&form);
    panel.SetParent(&form);
    b.SetParent(&panel);
    hidden.SetParent(&form);
    hidden.SetVisible(false);
    // Uses up the invalidation left by the setup, so that the next Update has nothing to do.
    form.Update();
    TestLog().clear();

    form.Update();
    EXPECT_TRUE(TestLog().empty()) << "nothing invalid, nothing painted";
    b.SetLeft(3);  // a move invalidates through the parents up to the form
    EXPECT_TRUE(form.Invalidated());
    // Moving B logs its new bounds but paints nothing; painting waits for Update.
    EXPECT_EQ(TestLog(), (std::vector<std::string>{"B.SetBounds 3 0 0 0"}));
    TestLog().clear();
    form.Update();
    // A comes before the contents of the panel, following the order in which they were given to
    // the form. Hidden is skipped, and the panel itself makes no entry.
    EXPECT_EQ(TestLog(), (std::vector<std::string>{"A.Paint", "B.Paint"}));
    EXPECT_FALSE(form.Invalidated());
}

}  // namespace

}  // namespace torvane
