#pragma once

#include <string>
#include <vector>

#include "canvas.h"

// A clickable label of a map: its rectangle on screen and the group it leads to.
struct Label {
  Rect r;
  std::string name;
};

// The screen rectangles already used by labels, markers and decorations.
class Occupancy {
 public:
  explicit Occupancy(Rect bounds) : bounds_(bounds) {}
  bool Free(const Rect& r) const;  // inside the bounds and touching nothing taken
  void Take(const Rect& r) { taken_.push_back(r); }

 private:
  Rect bounds_;
  std::vector<Rect> taken_;
};

// Where a text can go inside an owner's area of the canvas: the free text box nearest to
// (cx, cy) of which at least `share` lies in the area. Returns false when none does.
bool FitInside(const MapCanvas& canvas, const Occupancy& taken, int owner, int cx, int cy,
               int chars, double share, int* x, int* y);

// A label point inside a shape in pixels: on the surface of its largest part.
bool LabelPoint(const OGRGeometry& pixels, int* x, int* y);
