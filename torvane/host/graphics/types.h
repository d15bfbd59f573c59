#pragma once
#pragma GCC visibility push(default)

namespace torvane {
// Points and rectangles in device pixels (x right, y down). A rectangle is half-open:
// it covers columns Left..Right-1 and rows Top..Bottom-1.

// A point in pixels; y grows downwards.
struct TPoint {
    int X = 0;  // column
    int Y = 0;  // row
    // Both coordinates equal.
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// A rectangle of pixels: Left and Top inside, Right and Bottom just outside.
struct TRect {
    int Left = 0;    // first column
    int Top = 0;     // first row
    int Right = 0;   // the column after the last
    int Bottom = 0;  // the row after the last
    // Right - Left.
    int Width() const { return Right - Left; }
    // Bottom - Top.
    int Height() const { return Bottom - Top; }
    // Holds no pixel.
    bool Empty() const { return Right <= Left || Bottom <= Top; }
    // The pixel p lies inside.
    bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
    // All four edges equal.
    friend bool operator==(const TRect&, const TRect&) = default;
};

// The point (x, y).
inline TPoint Point(int x, int y) { return {x, y}; }
// The rectangle of those edges.
inline TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }
// The part of a that lies in b (empty when they do not meet).
TRect IntersectRect(const TRect& a, const TRect& b);

// a + b held to the int range instead of overflowing: a coordinate far out at an edge
// of the range stays far out at that edge.
int SaturatedAdd(int a, int b);
// a - b held to the int range instead of overflowing.
int SaturatedSub(int a, int b);

}  // namespace torvane

#pragma GCC visibility pop
