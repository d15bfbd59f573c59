// The markers stage: each visible marker (a target or a tell-tale) at the angle of its
// value on the scale rim, drawn after the dial face and before the readout and needles.
#include <algorithm>
#include <array>
#include <cmath>

#include "torvane/meter/render/meter_painter.h"
#include "torvane/meter/scale/meter_math.h"

namespace torvane {

namespace {

// One marker placed: a triangle (three points), a line (the first two) or a dot (the box
// of the disc, from the first point to the second, right and bottom exclusive).
struct TMarkerFigure {
    bool Drawn = false;
    std::array<TPoint, 3> Points{};
    TRect Box;
};

TMarkerFigure PlaceMarker(const TMeterMarker& marker, const TScaleMap& map)
{
    TMarkerFigure figure;
    if (!marker.Visible() || std::isnan(marker.Value()))
        return figure;
    const double value = std::max(map.MinValue(), std::min(marker.Value(), map.MaxValue()));
    const long double angle = map.Angle(value);
    if (!std::isfinite(static_cast<double>(angle)))
        return figure;
    const TDialGeometry& g = map.Geometry();
    const long double theta = DegreesToRadians(static_cast<double>(angle));
    const long double c = std::cos(theta);
    const long double s = std::sin(theta);
    const int size = marker.Size();
    const long double side = marker.Placement() == mpOutside ? 1 : -1;
    const long double rim = g.ScaleRadius + side;
    const long double back = rim + side * size;
    // (along, across): along the ray from the dial centre, across it to the right.
    const auto at = [&](long double along, long double across) {
        return TPoint{RoundToInt(g.DialCenterX + along * c + across * s),
                      RoundToInt(g.DialCenterY - along * s + across * c)};
    };
    TBoxBuilder box;
    switch (marker.Shape()) {
    case msTriangle:
        figure.Points = {at(rim, 0), at(back, -size / 2.0L), at(back, size / 2.0L)};
        for (const TPoint& p : figure.Points)
            box.Add(p.X, p.Y);
        break;
    case msLine:
        figure.Points = {at(g.ScaleRadius - side * size / 2.0L, 0), at(g.ScaleRadius + side * size / 2.0L, 0)};
        box.Add(figure.Points[0].X, figure.Points[0].Y);
        box.Add(figure.Points[1].X, figure.Points[1].Y);
        break;
    case msDot: {
        const TPoint centre = at(rim + side * size / 2.0L, 0);
        const int half = size / 2;
        figure.Points = {TPoint{centre.X - half, centre.Y - half},
                         TPoint{centre.X - half + size, centre.Y - half + size}};
        box.Add(figure.Points[0].X, figure.Points[0].Y);
        box.Add(figure.Points[1].X, figure.Points[1].Y);
        break;
    }
    }
    figure.Drawn = true;
    figure.Box = box.Box(kNeedleMargin);
    return figure;
}

void DrawMarker(TCanvas& canvas, const TMeterMarker& marker, const TMarkerFigure& figure)
{
    canvas.Pen().SetColor(marker.Color());
    canvas.Brush().SetColor(marker.Color());
    switch (marker.Shape()) {
    case msTriangle: canvas.Polygon(figure.Points); return;
    case msLine:
        canvas.MoveTo(figure.Points[0].X, figure.Points[0].Y);
        canvas.LineTo(figure.Points[1].X, figure.Points[1].Y);
        return;
    case msDot: canvas.Ellipse(figure.Points[0].X, figure.Points[0].Y, figure.Points[1].X, figure.Points[1].Y); return;
    }
}

}  // namespace

TRect TMeterPainter::MarkerBox(int index) const { return PlaceMarker(M.Markers().Items(index), M.ScaleMap()).Box; }

// The stages after this one start from the canvas state the face left, markers or not.
void TMeterPainter::PaintMarkers(TCanvas& canvas)
{
    const TMeterMarkers& markers = M.Markers();
    if (markers.Count() == 0)
        return;
    const TCanvasState state = canvas.State();
    const TScaleMap map = M.ScaleMap();
    canvas.Brush().SetStyle(bsSolid);
    for (int i = 0; i < markers.Count(); ++i) {
        const TMarkerFigure figure = PlaceMarker(markers.Items(i), map);
        if (figure.Drawn)
            DrawMarker(canvas, markers.Items(i), figure);
    }
    canvas.SetState(state);
}

}  // namespace torvane
