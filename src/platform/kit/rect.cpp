/*
 * Builds and combines rectangles and points with 16-bit coordinates whose right and bottom edges
 * belong to the area. SetRect, SetPt, InsetRect and OffsetRect work in int and pass each result
 * through ClampCoord before storing it. DupRect and SectRect need no clamping, as they only pass
 * on values already stored.
 */
#include "platform/kit/rect.h"

#include <algorithm>

#include "platform/kit/coord.h"

void SetRect(Rect* r, int x1, int y1, int x2, int y2) {
  r->left = ClampCoord(std::min(x1, x2));
  r->top = ClampCoord(std::min(y1, y2));
  r->right = ClampCoord(std::max(x1, x2));
  r->bottom = ClampCoord(std::max(y1, y2));
}

void DupRect(const Rect* src, Rect* dst) {
  *dst = *src;
}

void InsetRect(Rect* r, int dx, int dy) {
  r->left = ClampCoord(r->left + dx);
  r->top = ClampCoord(r->top + dy);
  r->right = ClampCoord(r->right - dx);
  r->bottom = ClampCoord(r->bottom - dy);
}

void OffsetRect(Rect* r, int dx, int dy) {
  r->left = ClampCoord(r->left + dx);
  r->top = ClampCoord(r->top + dy);
  r->right = ClampCoord(r->right + dx);
  r->bottom = ClampCoord(r->bottom + dy);
}

int SectRect(const Rect* a, const Rect* b, Rect* out) {
  Rect s{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  // Equal edges still meet: a right of 10 against a left of 10 leaves a strip one pixel wide.
  if (s.left > s.right || s.top > s.bottom) {
    *out = Rect{0, 0, -1, -1};
    return 0;
  }
  *out = s;
  return 1;
}

bool PtInRect(const Point* p, const Rect* r) {
  return p->x >= r->left && p->x <= r->right && p->y >= r->top && p->y <= r->bottom;
}

void SetPt(Point* p, int x, int y) {
  p->x = ClampCoord(x);
  p->y = ClampCoord(y);
}
