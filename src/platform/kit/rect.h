#pragma once

#include <cstdint>

// Screen geometry: right and bottom are inclusive.
struct Point {
  int16_t x;
  int16_t y;
};

struct Rect {
  int16_t left;
  int16_t top;
  int16_t right;
  int16_t bottom;
};

// Sets r from two corners given in any order.
void SetRect(Rect* r, int x1, int y1, int x2, int y2);
void DupRect(const Rect* src, Rect* dst);
// Moves every edge dx, dy towards the centre (outwards when negative).
void InsetRect(Rect* r, int dx, int dy);
void OffsetRect(Rect* r, int dx, int dy);
// Intersection of a and b into out; returns 0 (and an empty out) when they do not meet.
int SectRect(const Rect* a, const Rect* b, Rect* out);
// Point test inclusive of all four edges.
bool PtInRect(const Point* p, const Rect* r);
void SetPt(Point* p, int x, int y);

inline int RectWidth(const Rect& r) {
  return r.right - r.left + 1;
}
inline int RectHeight(const Rect& r) {
  return r.bottom - r.top + 1;
}
