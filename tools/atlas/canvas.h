#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <ogr_geometry.h>

#include "picture.h"
#include "platform/kit/kit.h"

// How a shape is filled: the kit's pattern in pen colour over the back colour.
struct Fill {
  int back = 0;
  int pen = 0;
  int pattern = kPatBack;
};

// A 640 x 350 map picture drawn with the kit into memory planes. Shapes are filled through GDAL's
// rasterizer, which also leaves a raster of which shape owns each pixel for label placement.
class MapCanvas {
 public:
  MapCanvas();
  MapCanvas(const MapCanvas&) = delete;
  MapCanvas& operator=(const MapCanvas&) = delete;

  void Clear(int colour);
  // Burns shape i (in pixels) as owner `firstOwner + i` into the owner raster.
  void Rasterize(const std::vector<const OGRGeometry*>& shapes, int firstOwner);
  // Burns the shapes in turn, each as its owner: a later one over an earlier one.
  void Burn(const std::vector<const OGRGeometry*>& shapes, const std::vector<int>& owners);
  // Paints every pixel owned by an owner that has a fill; fills[owner - 1].
  void Paint(const std::vector<Fill>& fills);
  // Owners whose pixels touch, as pairs (a < b).
  std::vector<std::pair<int, int>> Neighbours() const;
  int Owner(int x, int y) const;
  // How many pixels of the rectangle the owner holds.
  int OwnedIn(int owner, const Rect& r) const;

  void Outline(const OGRGeometry& pixels, int colour);  // every ring and line, one pixel wide
  void Line(int x1, int y1, int x2, int y2, int colour);
  void FillBox(const Rect& r, const Fill& fill);
  void Frame(const Rect& r, int colour);
  // Text with its baseline at y, drawn over the picture with a one-pixel halo (-1: none).
  void Text(int x, int y, const std::string& s, int colour, int halo = -1);
  void Marker(int x, int y, int size, int colour, int edge);

  Picture ToPicture(const std::array<uint8_t, 16>& palette) const;

 private:
  void Glyphs(int x, int y, const std::string& s, int colour);

  std::array<std::vector<uint8_t>, kMaxPlanes> planes_;
  std::array<std::vector<uint8_t*>, kMaxPlanes> rows_;
  Bitmap bitmap_;
  Port port_;
  std::vector<uint16_t> owners_;
};

// The rectangle a text of n characters covers with its halo.
Rect TextBox(int x, int y, int n);
