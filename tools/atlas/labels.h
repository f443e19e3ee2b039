#pragma once

#include <string>
#include <vector>

#include "canvas.h"

// A clickable label of a map: its rectangle on screen and the group it leads to.
struct Label {
  Rect r;
  std::string name;
};

// The screen rectangles already used by labels, markers and decorations. A new box keeps
// kGapY pixels from all of them; beside a text it keeps kTextGapX, most of a blank's width, or
// the two texts read as one name. Place names, which often stand in a row, keep kNameGapX:
// two blanks.
class Occupancy {
 public:
  static constexpr int kGapX = 2, kGapY = 2, kTextGapX = 6, kNameGapX = 16;
  explicit Occupancy(Rect bounds) : bounds_(bounds) {}
  bool Free(const Rect& r) const;  // inside the bounds and the gaps away from all taken
  void Take(const Rect& r) { taken_.push_back({r, kGapX}); }
  void TakeText(const Rect& r, int gapX = kTextGapX) { taken_.push_back({r, gapX}); }

 private:
  struct Taken {
    Rect r;
    int gapX;
  };
  Rect bounds_;
  std::vector<Taken> taken_;
};

// Where a text can go inside an owner's area of the canvas: the free text box nearest to
// (cx, cy) of which at least `share` lies in the area, `padX` more pixels free on either side.
// Returns false when none does.
bool FitInside(const MapCanvas& canvas, const Occupancy& taken, int owner, int cx, int cy,
               int chars, double share, int* x, int* y, int padX = 0);

// The same, searched over the whole canvas for the free box nearest to (cx, cy): for areas
// whose label point falls where no text fits, such as an L-shaped strip along the edge.
bool FitAnywhere(const MapCanvas& canvas, const Occupancy& taken, int owner, int cx, int cy,
                 int chars, double share, int* x, int* y, int padX = 0);

// A label point inside a shape in pixels: on the surface of its largest part.
bool LabelPoint(const OGRGeometry& pixels, int* x, int* y);
