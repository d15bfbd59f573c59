#pragma once
// Points and rectangles in device pixels (x right, y down). A rectangle is half-open:
// it covers columns Left..Right-1 and rows Top..Bottom-1.

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool Empty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TPoint Point(int x, int y) { return {x, y}; }
inline TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }
TRect IntersectRect(const TRect& a, const TRect& b);

// a + b and a - b held to the int range instead of overflowing: a coordinate far out at
// an edge of the range stays far out at that edge.
int SaturatedAdd(int a, int b);
int SaturatedSub(int a, int b);
