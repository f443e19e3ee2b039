/*
 * Draws a map into memory planes through the kit and keeps beside it a raster of owner numbers, 0
 * for nobody. Shapes take two steps: Rasterize or Burn writes owner numbers without touching the
 * picture, then Paint turns those numbers into colours. Neighbours, Owner and OwnedIn read the
 * same raster, so they answer for what was burnt, whether painted or not. Outlines, boxes and text
 * change the picture alone.
 */
#include "canvas.h"

#include <gdal_alg.h>
#include <gdal_priv.h>

#include <algorithm>
#include <set>

namespace {

constexpr int kW = kPictureWidth;
constexpr int kH = kPictureHeight;
constexpr int kAllBits = 15;

}  // namespace

// All four edges belong to the box. Five characters at x = 100 fill 100 to 99 + 5 * kCharWidth,
// and the halo adds one pixel at each end.
Rect TextBox(int x, int y, int n) {
  Rect r;
  SetRect(&r, x - 1, y - kCharAscent - 1, x + n * kCharWidth, y + kCharHeight - kCharAscent);
  return r;
}

MapCanvas::MapCanvas() : owners_(kW * kH, 0) {
  bitmap_.planes = kMaxPlanes;
  bitmap_.width = kW;
  bitmap_.height = kH;
  bitmap_.bytesPerRow = kImageRowBytes;
  for (int p = 0; p < kMaxPlanes; ++p) {
    planes_[p].assign(kImagePlaneSize, 0);
    rows_[p].assign(kH, nullptr);
    // The bitmap points into planes_ and rows_, so neither may be resized later.
    rows_[p][0] = planes_[p].data();
    bitmap_.rowTable[p] = rows_[p].data();
  }
  InitBitmap(&bitmap_, 0, 0, 0);
  port_.bitmap = &bitmap_;
  port_.portRect = Rect{0, 0, kW - 1, kH - 1};
  port_.clipRect = port_.portRect;
  // The kit has one current port for the process. Drawing methods set it again, since another
  // canvas may have taken it.
  SetPort(&port_);
  PenNormal();
}

void MapCanvas::Clear(int colour) {
  FillBox(Rect{0, 0, kW - 1, kH - 1}, Fill{colour, colour, kPatBack});
  std::fill(owners_.begin(), owners_.end(), 0);
}

// A null shape keeps its number: with firstOwner 1 and shape 0 null, shape 1 is still owner 2.
void MapCanvas::Rasterize(const std::vector<const OGRGeometry*>& shapes, int firstOwner) {
  std::vector<int> owners;
  for (size_t i = 0; i < shapes.size(); ++i) owners.push_back(firstOwner + static_cast<int>(i));
  Burn(shapes, owners);
}

void MapCanvas::Burn(const std::vector<const OGRGeometry*>& shapes,
                     const std::vector<int>& owners) {
  GDALDriver* mem = GetGDALDriverManager()->GetDriverByName("MEM");
  std::unique_ptr<GDALDataset> ds(mem->Create("", kW, kH, 1, GDT_UInt16, nullptr));
  double identity[6] = {0, 1, 0, 0, 0, 1};
  // One unit is one pixel with y running down, so shapes in pixels land where they are.
  ds->SetGeoTransform(identity);
  GDALRasterBand* band1 = ds->GetRasterBand(1);
  // Burning starts from the present owners, so pixels outside the new shapes keep theirs.
  if (band1->RasterIO(GF_Write, 0, 0, kW, kH, owners_.data(), kW, kH, GDT_UInt16, 0, 0, nullptr) !=
      CE_None) {
    return;
  }
  std::vector<OGRGeometryH> handles;
  std::vector<double> burn;
  for (size_t i = 0; i < shapes.size(); ++i) {
    if (!shapes[i]) continue;
    handles.push_back(OGRGeometry::ToHandle(const_cast<OGRGeometry*>(shapes[i])));
    burn.push_back(owners[i]);
  }
  int band = 1;
  GDALRasterizeGeometries(GDALDataset::ToHandle(ds.get()), 1, &band,
                          static_cast<int>(handles.size()), handles.data(), nullptr, nullptr,
                          burn.data(), nullptr, nullptr, nullptr);
  // A failed read leaves the owners as they were.
  std::vector<uint16_t> burnt(owners_.size());
  if (band1->RasterIO(GF_Read, 0, 0, kW, kH, burnt.data(), kW, kH, GDT_UInt16, 0, 0, nullptr) ==
      CE_None) {
    owners_.swap(burnt);
  }
}

// Fills each row in runs of one owner. With three fills, the row 3 3 0 7 gets one box over its
// first two pixels from fills[2]; 0 and 7 have no fill and keep their look. A default Fill still
// paints, in colour 0.
void MapCanvas::Paint(const std::vector<Fill>& fills) {
  SetPort(&port_);
  for (int y = 0; y < kH; ++y) {
    const uint16_t* row = &owners_[y * kW];
    for (int x = 0; x < kW;) {
      int end = x;
      while (end + 1 < kW && row[end + 1] == row[x]) ++end;
      int owner = row[x];
      if (owner > 0 && owner <= static_cast<int>(fills.size())) {
        FillBox(Rect{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(end),
                     static_cast<int16_t>(y)},
                fills[owner - 1]);
      }
      x = end + 1;
    }
  }
}

// Looking right and down from a pixel finds a contact once; diagonal touches do not count. The set
// drops repeats, and min and max make (5, 2) and (2, 5) the same pair.
std::vector<std::pair<int, int>> MapCanvas::Neighbours() const {
  std::set<std::pair<int, int>> pairs;
  auto meet = [&](int a, int b) {
    if (a && b && a != b) pairs.insert({std::min(a, b), std::max(a, b)});
  };
  for (int y = 0; y + 1 < kH; ++y) {
    for (int x = 0; x + 1 < kW; ++x) {
      int a = owners_[y * kW + x];
      meet(a, owners_[y * kW + x + 1]);
      meet(a, owners_[(y + 1) * kW + x]);
    }
  }
  return {pairs.begin(), pairs.end()};
}

int MapCanvas::Owner(int x, int y) const {
  // Off the canvas nobody owns anything, which lets OwnedIn take boxes that hang over the edge.
  if (x < 0 || y < 0 || x >= kW || y >= kH) return 0;
  return owners_[y * kW + x];
}

int MapCanvas::OwnedIn(int owner, const Rect& r) const {
  int n = 0;
  for (int y = r.top; y <= r.bottom; ++y) {
    for (int x = r.left; x <= r.right; ++x) n += Owner(x, y) == owner;
  }
  return n;
}

// Polygons and collections are taken apart until lines remain; points draw nothing. No closing
// segment is added, so a ring closes only if its last point repeats the first.
void MapCanvas::Outline(const OGRGeometry& g, int colour) {
  OGRwkbGeometryType type = wkbFlatten(g.getGeometryType());
  if (type == wkbLineString || type == wkbLinearRing) {
    const OGRSimpleCurve& c = *g.toSimpleCurve();
    SetPort(&port_);
    PenNormal();
    PenColor(colour);
    for (int i = 0; i < c.getNumPoints(); ++i) {
      int x = static_cast<int>(c.getX(i));
      int y = static_cast<int>(c.getY(i));
      if (i == 0) {
        MoveTo(x, y);
      } else {
        LineTo(x, y);
      }
    }
  } else if (type == wkbPolygon) {
    for (const OGRLinearRing* ring : *g.toPolygon()) Outline(*ring, colour);
  } else if (OGR_GT_IsSubClassOf(type, wkbGeometryCollection)) {
    for (const OGRGeometry* part : *g.toGeometryCollection()) Outline(*part, colour);
  }
}

void MapCanvas::Line(int x1, int y1, int x2, int y2, int colour) {
  SetPort(&port_);
  PenNormal();
  PenColor(colour);
  MoveTo(x1, y1);
  LineTo(x2, y2);
}

void MapCanvas::FillBox(const Rect& r, const Fill& fill) {
  SetPort(&port_);
  PenNormal();
  PenColor(fill.pen);
  BackColor(fill.back);
  PenPattern(fill.pattern);
  PaintRect(&r);
}

void MapCanvas::Frame(const Rect& r, int colour) {
  SetPort(&port_);
  PenNormal();
  PenColor(colour);
  FrameRect(&r);
}

void MapCanvas::Glyphs(int x, int y, const std::string& s, int colour) {
  // Transparent text in two passes: AND clears the glyphs' pixels, OR sets their colour.
  PenNormal();
  // Over a pixel of colour 6, text in colour 9 gives 6 & 0 = 0, then 0 | 9 = 9. Beside the strokes
  // 6 & 15 = 6 and 6 | 0 = 6, so the picture stays. The caller sets the port.
  PenColor(0);
  BackColor(kAllBits);
  TextMode(kOpAnd);
  MoveTo(x, y);
  DrawString(s.c_str());
  PenColor(colour);
  BackColor(0);
  TextMode(kOpOr);
  MoveTo(x, y);
  DrawString(s.c_str());
}

void MapCanvas::Text(int x, int y, const std::string& s, int colour, int halo) {
  SetPort(&port_);
  if (halo >= 0) {
    constexpr int kAround[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                   {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
    // The halo is the text drawn in all eight directions, before the text itself so that it covers
    // no stroke.
    for (const auto& d : kAround) Glyphs(x + d[0], y + d[1], s, halo);
  }
  Glyphs(x, y, s, colour);
  PenNormal();
}

void MapCanvas::Marker(int x, int y, int size, int colour, int edge) {
  Rect r;
  // Size 5 at x = 10 covers 8 to 12; an even size leans left and up, so 4 covers 8 to 11. The edge
  // goes outside this, adding two pixels to the full width.
  SetRect(&r, x - size / 2, y - size / 2, x - size / 2 + size - 1, y - size / 2 + size - 1);
  FillBox(r, Fill{colour, colour, kPatBack});
  if (edge >= 0) {
    InsetRect(&r, -1, -1);
    Frame(r, edge);
  }
}

Picture MapCanvas::ToPicture(const std::array<uint8_t, 16>& palette) const {
  Picture picture;
  picture.palette = palette;
  Planes planes;
  for (int p = 0; p < kMaxPlanes; ++p) planes[p] = planes_[p];
  SetPixelsFromPlanes(planes, &picture);
  return picture;
}
