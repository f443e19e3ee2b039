#pragma once

#include <memory>
#include <string>

#include <ogr_geometry.h>
#include <ogr_spatialref.h>

// The equal-area projections of the country map and its insets.
inline constexpr const char* kLower48Srs = "EPSG:5070";
inline constexpr const char* kAlaskaSrs = "EPSG:3338";
inline constexpr const char* kHawaiiSrs = "ESRI:102007";

// A screen pixel is this many times as wide as it is tall when 640 x 350 fills a 4:3 screen.
inline constexpr double kPixelAspect = 350.0 / 480.0;

// An equal-area conic fitted to a longitude and latitude extent: standard parallels at a sixth
// of the way in from each edge.
std::string ConicFor(const OGREnvelope& lonLat);

// From longitude and latitude (NAD83) to a projection's metres, through PROJ.
class Projection {
 public:
  explicit Projection(const std::string& srs);
  bool Apply(OGRGeometry* g) const;
  bool Point(double* x, double* y) const;
  // From the projection's metres back to longitude and latitude.
  bool Inverse(double* x, double* y) const;

 private:
  OGRSpatialReference from_;
  OGRSpatialReference to_;
  std::unique_ptr<OGRCoordinateTransformation> ct_, back_;
};

struct PixelBox {
  double left, top, right, bottom;
};

// A projection fitted into a box of the screen: longitude and latitude to pixels, x to the
// right and y down, shapes kept at the screen's pixel aspect.
class Frame {
 public:
  Frame(const std::string& srs, const OGRGeometry& extent, const PixelBox& box);
  Frame(const std::string& srs, const OGREnvelope& projected, const PixelBox& box);
  // A projected copy in pixels, simplified to within `tolerance` pixels (0: as it is).
  std::unique_ptr<OGRGeometry> ToPixels(const OGRGeometry& lonLat, double tolerance) const;
  bool ToPixels(double lon, double lat, double* x, double* y) const;
  // The longitudes and latitudes the screen shows, longitudes within half a turn of the
  // screen's centre (so that a frame across the date line has one extent).
  OGREnvelope Seen() const;
  // Metres on the ground per pixel across.
  double MetresPerPixel() const { return 1 / scale_; }

 private:
  void Fit(const OGREnvelope& e, const PixelBox& box);

  Projection projection_;
  double scale_ = 1, x0_ = 0, y0_ = 0, minX_ = 0, maxY_ = 0;
};
