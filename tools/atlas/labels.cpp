/*
 * Finds where a text can stand on a map without touching what is already placed. LabelPoint gives
 * a starting point in a shape; FitInside tries text boxes in growing rings around such a point,
 * and FitAnywhere scans the whole canvas. Both accept a box only if enough of it lies on the
 * owner's pixels and Occupancy finds it free. Neither records its choice, so the caller must take
 * the box before fitting the next.
 */
#include "labels.h"

#include <ogr_api.h>

#include <cmath>
#include <vector>

bool Occupancy::Free(const Rect& r) const {
  if (r.left < bounds_.left || r.top < bounds_.top || r.right > bounds_.right ||
      r.bottom > bounds_.bottom) {
    return false;
  }
  for (const Taken& t : taken_) {
    Rect spaced = t.r, out;
    // The side gap is that of the box already taken, so order matters: a text placed after a
    // marker keeps 2 pixels, a marker placed after a text 6.
    InsetRect(&spaced, -t.gapX, -kGapY);
    if (SectRect(&r, &spaced, &out)) return false;
  }
  return true;
}

bool FitInside(const MapCanvas& canvas, const Occupancy& taken, int owner, int cx, int cy,
               int chars, double share, int* x, int* y, int padX) {
  int w = chars * kCharWidth;
  double best = -1;
  // Rings of candidates around the point, nearest first; a candidate is the text's centre.
  for (int d = 0; d <= 40; d += 2) {
    for (int dy = -d; dy <= d; dy += 2) {
      for (int dx = -d; dx <= d; dx += 2) {
        if (std::max(std::abs(dx), std::abs(dy)) != d) continue;
        int tx = cx + dx - w / 2;
        int ty = cy + dy + kCharAscent / 2 - 1;
        Rect r = TextBox(tx, ty, chars), padded = r;
        InsetRect(&padded, -padX, 0);
        if (!taken.Free(padded)) continue;
        double inside =
            canvas.OwnedIn(owner, r) / static_cast<double>(RectWidth(r) * RectHeight(r));
        // A farther box must win by more than 0.05: after 0.80, 0.84 is passed over and 0.90
        // taken.
        if (inside >= share && inside > best + 0.05) {
          best = inside;
          *x = tx;
          *y = ty;
        }
      }
    }
    // A merely sufficient box is held until ring 8, in case a fuller one follows.
    if (best >= 0.98 || (best >= share && d >= 8)) break;
  }
  return best >= share;
}

bool FitAnywhere(const MapCanvas& canvas, const Occupancy& taken, int owner, int cx, int cy,
                 int chars, double share, int* x, int* y, int padX) {
  // The owner's pixels summed over every rectangle from the top left corner.
  constexpr int kW = kPictureWidth, kH = kPictureHeight, kRow = kW + 1;
  std::vector<int> sum(kRow * (kH + 1), 0);
  for (int py = 0; py < kH; ++py) {
    for (int px = 0; px < kW; ++px) {
      sum[(py + 1) * kRow + px + 1] = (canvas.Owner(px, py) == owner) + sum[py * kRow + px + 1] +
                                      sum[(py + 1) * kRow + px] - sum[py * kRow + px];
    }
  }
  long nearest = -1;
  for (int ty = kCharAscent + 1; ty + kCharHeight - kCharAscent < kH; ty += 2) {
    for (int tx = 1; tx + chars * kCharWidth < kW; tx += 2) {
      Rect r = TextBox(tx, ty, chars);
      int l = r.left, t = r.top, rr = r.right + 1, b = r.bottom + 1;
      // Four lookups count the box whatever its size; left 10 and right 57 count columns 10 to 57,
      // both included.
      int owned = sum[b * kRow + rr] - sum[t * kRow + rr] - sum[b * kRow + l] + sum[t * kRow + l];
      if (owned < share * RectWidth(r) * RectHeight(r)) continue;
      long dx = tx + chars * kCharWidth / 2 - cx, dy = ty - cy;
      if (nearest >= 0 && dx * dx + dy * dy >= nearest) continue;
      Rect padded = r;
      InsetRect(&padded, -padX, 0);
      if (!taken.Free(padded)) continue;
      nearest = dx * dx + dy * dy;
      *x = tx;
      *y = ty;
    }
  }
  return nearest >= 0;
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
  // Unlike a centroid, this point lies on the shape even when it is bent or has holes. It is a new
  // geometry, owned here.
  OGRGeometryH point = OGR_G_PointOnSurface(OGRGeometry::ToHandle(const_cast<OGRGeometry*>(part)));
  if (!point) return false;
  *x = static_cast<int>(std::lround(OGR_G_GetX(point, 0)));
  *y = static_cast<int>(std::lround(OGR_G_GetY(point, 0)));
  OGR_G_DestroyGeometry(point);
  return true;
}
