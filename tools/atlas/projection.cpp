/*
 * Turns longitude and latitude into screen pixels in two steps: a Projection takes NAD83 degrees
 * to metres, then a scale and an offset take metres to pixels. Both constructors of Frame end in
 * Fit, which sets the five numbers that ToPixels applies forwards and Seen applies backwards. A
 * projection that cannot be set up shows only later, as false from Apply, Point or Inverse.
 */
#include "projection.h"

#include <algorithm>
#include <cstdio>

#include "picture.h"

namespace {

// The last step of a frame: metres to pixels, as a transformation OGR can apply.
class PixelTransform : public OGRCoordinateTransformation {
 public:
  PixelTransform(double scale, double x0, double y0, double minX, double maxY)
      : scale_(scale), x0_(x0), y0_(y0), minX_(minX), maxY_(maxY) {}
  OGRSpatialReference* GetSourceCS() override { return nullptr; }
  OGRSpatialReference* GetTargetCS() override { return nullptr; }
  // Metres grow northwards and pixels downwards, so y is measured from the top edge maxY_; the
  // result must match what Frame::ToPixels works out for a single point.
  int Transform(int n, double* x, double* y, double*, double*, int* ok) override {
    for (int i = 0; i < n; ++i) {
      x[i] = x0_ + (x[i] - minX_) * scale_;
      y[i] = y0_ + (maxY_ - y[i]) * scale_ * kPixelAspect;
      if (ok) ok[i] = TRUE;
    }
    return TRUE;
  }
  OGRCoordinateTransformation* Clone() const override { return new PixelTransform(*this); }
  OGRCoordinateTransformation* GetInverse() const override { return nullptr; }

 private:
  double scale_, x0_, y0_, minX_, maxY_;
};

}  // namespace

std::string ConicFor(const OGREnvelope& e) {
  double span = e.MaxY - e.MinY;
  char s[200];
  // Latitudes 30 to 48 have a span of 18, so the standard parallels fall at 33 and 45 and the
  // origin at 39.
  snprintf(s, sizeof s,
           "+proj=aea +lat_0=%.4f +lon_0=%.4f +lat_1=%.4f +lat_2=%.4f +datum=NAD83 +units=m",
           (e.MinY + e.MaxY) / 2, (e.MinX + e.MaxX) / 2, e.MinY + span / 6, e.MaxY - span / 6);
  return s;
}

Projection::Projection(const std::string& srs) {
  from_.SetFromUserInput("EPSG:4269");
  // EPSG:4269 itself puts latitude first; without the traditional order x and y would arrive
  // swapped.
  from_.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  to_.SetFromUserInput(srs.c_str());
  to_.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  ct_.reset(OGRCreateCoordinateTransformation(&from_, &to_));
  back_.reset(OGRCreateCoordinateTransformation(&to_, &from_));
}

bool Projection::Apply(OGRGeometry* g) const {
  return ct_ && g->transform(ct_.get()) == OGRERR_NONE;
}

bool Projection::Point(double* x, double* y) const {
  return ct_ && ct_->Transform(1, x, y);
}

bool Projection::Inverse(double* x, double* y) const {
  return back_ && back_->Transform(1, x, y);
}

Frame::Frame(const std::string& srs, const OGRGeometry& extent, const PixelBox& box)
    : projection_(srs) {
  std::unique_ptr<OGRGeometry> g(extent.clone());
  OGREnvelope e;
  if (projection_.Apply(g.get())) g->getEnvelope(&e);
  Fit(e, box);
}

Frame::Frame(const std::string& srs, const OGREnvelope& projected, const PixelBox& box)
    : projection_(srs) {
  Fit(projected, box);
}

// The tighter direction sets the scale and the other is centred. In a 640 x 350 box, an extent
// 2,000 km wide and 3,000 km high allows 0.00032 across but 0.00016 down; the smaller wins, the
// map is 320 pixels wide and starts 160 pixels in.
void Frame::Fit(const OGREnvelope& e, const PixelBox& box) {
  // A single point or a straight line has no width or height; the minimum of one metre keeps the
  // divisions below finite.
  double w = std::max(e.MaxX - e.MinX, 1.0);
  double h = std::max(e.MaxY - e.MinY, 1.0);
  double bw = box.right - box.left;
  double bh = box.bottom - box.top;
  scale_ = std::min(bw / w, bh / (h * kPixelAspect));
  x0_ = box.left + (bw - w * scale_) / 2;
  y0_ = box.top + (bh - h * scale_ * kPixelAspect) / 2;
  minX_ = e.MinX;
  maxY_ = e.MaxY;
}

std::unique_ptr<OGRGeometry> Frame::ToPixels(const OGRGeometry& lonLat, double tolerance) const {
  std::unique_ptr<OGRGeometry> g(lonLat.clone());
  PixelTransform pixels(scale_, x0_, y0_, minX_, maxY_);
  if (!projection_.Apply(g.get()) || g->transform(&pixels) != OGRERR_NONE) return nullptr;
  // The shape is already in pixels here, which makes the tolerance one in pixels too. If
  // simplifying fails or leaves nothing, the full shape is returned.
  if (tolerance > 0) {
    std::unique_ptr<OGRGeometry> s(g->SimplifyPreserveTopology(tolerance));
    if (s && !s->IsEmpty()) return s;
  }
  return g;
}

bool Frame::ToPixels(double lon, double lat, double* x, double* y) const {
  *x = lon;
  *y = lat;
  if (!projection_.Point(x, y)) return false;
  *x = x0_ + (*x - minX_) * scale_;
  *y = y0_ + (maxY_ - *y) * scale_ * kPixelAspect;
  return true;
}

OGREnvelope Frame::Seen() const {
  OGREnvelope e;
  double centre = 0;
  bool first = true;
  auto add = [&](double px, double py) {
    double x = minX_ + (px - x0_) / scale_, y = maxY_ - (py - y0_) / (scale_ * kPixelAspect);
    if (!projection_.Inverse(&x, &y)) return;
    // The first point that can be inverted becomes the reference for the rest: with a centre at
    // -170, an edge point at 175 is counted as -185.
    if (first) {
      centre = x;
      first = false;
    }
    while (x < centre - 180) x += 360;
    while (x > centre + 180) x -= 360;
    e.Merge(x, y);
  };
  // Corners of a wide frame may lie beyond the projection's domain; they are left out.
  CPLPushErrorHandler(CPLQuietErrorHandler);
  // The middle of the screen has to go first, since it sets that reference.
  add(kPictureWidth / 2.0, kPictureHeight / 2.0);
  // Parallels curve across the screen, so the extreme latitude may lie midway along an edge;
  // corners alone would miss it.
  for (int i = 0; i <= 64; ++i) {
    double fx = kPictureWidth * i / 64.0, fy = kPictureHeight * i / 64.0;
    add(fx, 0);
    add(fx, kPictureHeight);
    add(0, fy);
    add(kPictureWidth, fy);
  }
  CPLPopErrorHandler();
  return e;
}
