#include "labels.h"

#include <ogr_api.h>

#include <cmath>

bool Occupancy::Free(const Rect& r) const {
  if (r.left < bounds_.left || r.top < bounds_.top || r.right > bounds_.right ||
      r.bottom > bounds_.bottom) {
    return false;
  }
  for (const Rect& t : taken_) {
    Rect out;
    if (SectRect(&r, &t, &out)) return false;
  }
  return true;
}

bool FitInside(const MapCanvas& canvas, const Occupancy& taken, int owner, int cx, int cy,
               int chars, double share, int* x, int* y) {
  int w = chars * kCharWidth;
  double best = -1;
  // Rings of candidates around the point, nearest first; a candidate is the text's centre.
  for (int d = 0; d <= 40; d += 2) {
    for (int dy = -d; dy <= d; dy += 2) {
      for (int dx = -d; dx <= d; dx += 2) {
        if (std::max(std::abs(dx), std::abs(dy)) != d) continue;
        int tx = cx + dx - w / 2;
        int ty = cy + dy + kCharAscent / 2 - 1;
        Rect r = TextBox(tx, ty, chars);
        if (!taken.Free(r)) continue;
        double inside =
            canvas.OwnedIn(owner, r) / static_cast<double>(RectWidth(r) * RectHeight(r));
        if (inside >= share && inside > best + 0.05) {
          best = inside;
          *x = tx;
          *y = ty;
        }
      }
    }
    if (best >= 0.98 || (best >= share && d >= 8)) break;
  }
  return best >= share;
}

bool LabelPoint(const OGRGeometry& g, int* x, int* y) {
  const OGRGeometry* part = &g;
  if (OGR_GT_IsSubClassOf(wkbFlatten(g.getGeometryType()), wkbGeometryCollection)) {
    double largest = -1;
    for (const OGRGeometry* p : *g.toGeometryCollection()) {
      if (wkbFlatten(p->getGeometryType()) != wkbPolygon) continue;
      double a = p->toPolygon()->get_Area();
      if (a > largest) {
        largest = a;
        part = p;
      }
    }
  }
  OGRGeometryH point = OGR_G_PointOnSurface(OGRGeometry::ToHandle(const_cast<OGRGeometry*>(part)));
  if (!point) return false;
  *x = static_cast<int>(std::lround(OGR_G_GetX(point, 0)));
  *y = static_cast<int>(std::lround(OGR_G_GetY(point, 0)));
  OGR_G_DestroyGeometry(point);
  return true;
}
