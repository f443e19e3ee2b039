/*
 * Rebuilds whole shoreline polygons from a file that stores them cut up by a grid of bins.
 * LoadShorelines checks the version and the tables, unpacks each bin's segments into Pieces on one
 * integer grid and groups them by polygon. Closed pieces are rings already, while Chain joins the
 * open ones end to start. Each ring is then turned into degrees, tried at several turns of the
 * globe, repaired if it crosses itself and clipped to the box. Coordinates stay integers until the
 * rings are joined, so that ends can be compared exactly.
 */
#include "shorelines.h"

#include <gdal_priv.h>

#include <cstdint>
#include <map>

namespace {

constexpr int64_t kUnits = 65535;  // a bin's side in the file's relative coordinates

template <typename T>
bool ReadArray(GDALGroup& root, const char* name, std::vector<T>* out, std::string* error) {
  std::shared_ptr<GDALMDArray> a = root.OpenMDArray(name);
  if (!a || a->GetDimensionCount() != 1) {
    *error = std::string("no array ") + name;
    return false;
  }
  size_t n = static_cast<size_t>(a->GetDimensions()[0]->GetSize());
  out->resize(n);
  GUInt64 start = 0;
  // The element type is told from its size alone, so T has to be int16_t or int32_t.
  GDALDataType type = sizeof(T) == 2 ? GDT_Int16 : GDT_Int32;
  if (n > 0 &&
      !a->Read(&start, &n, nullptr, nullptr, GDALExtendedDataType::Create(type), out->data())) {
    *error = std::string("array ") + name + " cannot be read";
    return false;
  }
  return true;
}

// An empty array gives 0, which the check of the bin tables in LoadShorelines then refuses.
int32_t Scalar(const std::vector<int32_t>& v) {
  return v.empty() ? 0 : v[0];
}

// A piece of a polygon in one bin, in whole-grid units: x east from 0 degrees, y north from the
// south pole, kUnits to a bin.
struct Piece {
  std::vector<std::pair<int64_t, int64_t>> points;
  int level = 0;
  bool closed = false;
  // Set once a chain has taken the piece, so that no second ring starts from it or runs through
  // it.
  bool used = false;
};

// Chains the open pieces of one polygon end to start. A piece that enters where the last one
// left, one turn of the globe away, is shifted to follow on. False when the chain does not close.
bool Chain(std::vector<Piece>& pieces, size_t first, int64_t turn,
           std::vector<std::pair<int64_t, int64_t>>* ring) {
  *ring = pieces[first].points;
  pieces[first].used = true;
  const std::pair<int64_t, int64_t> start = ring->front();
  // Each pass adds one piece, so N open pieces need N - 1 passes to join and one more to see that
  // the ring has closed.
  for (size_t guard = 0; guard < pieces.size(); ++guard) {
    auto [ex, ey] = ring->back();
    // An end a whole number of turns from the start also counts as closed.
    if (ring->size() > 2 && ey == start.second && (ex - start.first) % turn == 0) return true;
    bool found = false;
    for (Piece& p : pieces) {
      if (p.used || p.closed) continue;
      auto [sx, sy] = p.points.front();
      if (sy != ey || (sx - ex) % turn != 0) continue;
      // If the ring has reached x = turn and the next piece starts at 0, the shift is one turn and
      // the ring runs on without a jump.
      int64_t shift = ex - sx;
      // Point 0 is the ring's last point over again, so copying starts at 1.
      for (size_t i = 1; i < p.points.size(); ++i)
        ring->push_back({p.points[i].first + shift, p.points[i].second});
      p.used = true;
      found = true;
      break;
    }
    if (!found) return false;
  }
  return false;
}

}  // namespace

// Shapes are appended to what the vector holds. Every failure returns before the first is added,
// so on false the vector is as it was.
bool LoadShorelines(const std::string& path, const OGREnvelope& box,
                    std::vector<Shoreline>* shorelines, std::string* error) {
  GDALAllRegister();
  std::unique_ptr<GDALDataset> ds(
      GDALDataset::Open(path.c_str(), GDAL_OF_MULTIDIM_RASTER | GDAL_OF_READONLY));
  std::shared_ptr<GDALGroup> root = ds ? ds->GetRootGroup() : nullptr;
  if (!root) {
    *error = path + ": cannot be opened (install gmt-gshhg-low)";
    return false;
  }
  std::shared_ptr<GDALAttribute> version = root->GetAttribute("version");
  const char* v = version ? version->ReadAsString() : nullptr;
  if (!v || std::string(v) != kShorelineVersion) {
    *error = path + ": GSHHG " + kShorelineVersion + " expected, found " + (v ? v : "no version");
    return false;
  }
  std::vector<int32_t> binMinutes, binsAcross, firstSegment, segmentInfo, firstPoint, polygonOf;
  std::vector<int16_t> segmentCount, dx, dy;
  std::string reason;
  // Reading stops at the first array that fails, and the reason names that one.
  if (!ReadArray(*root, "Bin_size_in_minutes", &binMinutes, &reason) ||
      !ReadArray(*root, "N_bins_in_360_longitude_range", &binsAcross, &reason) ||
      !ReadArray(*root, "Id_of_first_segment_in_a_bin", &firstSegment, &reason) ||
      !ReadArray(*root, "N_segments_in_a_bin", &segmentCount, &reason) ||
      !ReadArray(*root, "Embedded_npts_levels_exit_entry_for_a_segment", &segmentInfo, &reason) ||
      !ReadArray(*root, "Id_of_first_point_in_a_segment", &firstPoint, &reason) ||
      !ReadArray(*root, "Id_of_GSHHS_ID", &polygonOf, &reason) ||
      !ReadArray(*root, "Relative_longitude_from_SW_corner_of_bin", &dx, &reason) ||
      !ReadArray(*root, "Relative_latitude_from_SW_corner_of_bin", &dy, &reason)) {
    *error = path + ": " + reason;
    return false;
  }
  int64_t across = Scalar(binsAcross), minutes = Scalar(binMinutes);
  // The bins must go round the globe exactly: 300-minute bins need 72 across. The equal sizes let
  // the loops below check one index for each pair of tables.
  if (across <= 0 || minutes <= 0 || across * minutes != 360 * 60 ||
      segmentCount.size() != firstSegment.size() || segmentInfo.size() != firstPoint.size() ||
      polygonOf.size() != firstPoint.size() || dx.size() != dy.size()) {
    *error = path + ": inconsistent bin tables";
    return false;
  }
  int64_t rows = static_cast<int64_t>(firstSegment.size()) / across;
  std::map<int32_t, std::vector<Piece>> byPolygon;
  for (size_t b = 0; b < firstSegment.size(); ++b) {
    int64_t col = static_cast<int64_t>(b) % across, row = static_cast<int64_t>(b) / across;
    // Bins are counted from the north-west, row by row, while y grows from the south pole, hence
    // the reversed row.
    int64_t west = col * kUnits, south = (rows - 1 - row) * kUnits;
    for (int k = 0; k < segmentCount[b]; ++k) {
      size_t s = static_cast<size_t>(firstSegment[b]) + static_cast<size_t>(k);
      if (s >= segmentInfo.size()) continue;
      // One number packs the point count (bit 9 up), the level (bits 6 to 8) and a side code (bits
      // 3 to 5): 5216 is 10 points, level 1, code 4. Unsigned, so that the shift brings in no sign
      // bits.
      uint32_t info = static_cast<uint32_t>(segmentInfo[s]);
      size_t n = info >> 9, p0 = static_cast<size_t>(firstPoint[s]);
      if (n < 2 || p0 + n > dx.size()) continue;
      Piece piece;
      piece.level = static_cast<int>((info >> 6) & 7);
      piece.closed = ((info >> 3) & 7) == 4;  // neither entering nor leaving the bin
      for (size_t i = p0; i < p0 + n; ++i) {
        // Offsets use all 16 bits but are read as signed: -1 stands for 65535, the bin's far edge,
        // which is the same grid position as 0 in the next bin. Without the cast, pieces would not
        // meet.
        piece.points.push_back(
            {west + static_cast<uint16_t>(dx[i]), south + static_cast<uint16_t>(dy[i])});
      }
      byPolygon[polygonOf[s]].push_back(std::move(piece));
    }
  }
  const double degrees = static_cast<double>(minutes) / 60 / kUnits;
  const int64_t turn = across * kUnits;
  OGRPolygon clip;
  {
    OGRLinearRing r;
    r.addPoint(box.MinX, box.MinY);
    r.addPoint(box.MaxX, box.MinY);
    r.addPoint(box.MaxX, box.MaxY);
    r.addPoint(box.MinX, box.MaxY);
    r.addPoint(box.MinX, box.MinY);
    clip.addRing(&r);
  }
  auto keep = [&](const std::vector<std::pair<int64_t, int64_t>>& ring, int level) {
    // A closed ring needs four points, the first one repeated at the end.
    if (level < 1 || level > 4 || ring.size() < 4) return;
    OGRLinearRing r;
    // Longitudes counted east from 0 move down a turn: 260 becomes -100 and 170 becomes -190, as a
    // box across the date line has them.
    for (auto [x, y] : ring) r.addPoint(static_cast<double>(x) * degrees - 360, y * degrees - 90);
    r.closeRings();
    // The same polygon a turn of the globe east or west may be the one in the box.
    for (double shift : {-360.0, 0.0, 360.0, 720.0}) {
      OGREnvelope e;
      r.getEnvelope(&e);
      e.MinX += shift;
      e.MaxX += shift;
      // Every copy that meets the box is kept, so one ring may give several shapes.
      if (!e.Intersects(box)) continue;
      OGRPolygon polygon;
      OGRLinearRing moved(r);
      for (int i = 0; i < moved.getNumPoints(); ++i)
        moved.setPoint(i, moved.getX(i) + shift, moved.getY(i));
      polygon.addRing(&moved);
      // Points rounded to the bins' grid can make a narrow inlet cross itself.
      CPLPushErrorHandler(CPLQuietErrorHandler);
      bool valid = polygon.IsValid();
      CPLPopErrorHandler();
      if (!valid) {
        // The repair comes before the clipping because an intersection can fail on a shape that
        // crosses itself.
        GeometryPtr made(polygon.MakeValid());
        if (!made) continue;
        GeometryPtr inside(made->Intersection(&clip));
        if (inside && !inside->IsEmpty()) shorelines->push_back({level, std::move(inside)});
        continue;
      }
      // A polygon wholly inside the box is copied as it is, which spares the costly intersection.
      GeometryPtr inside(e.MinX >= box.MinX && e.MaxX <= box.MaxX && e.MinY >= box.MinY &&
                                 e.MaxY <= box.MaxY
                             ? polygon.clone()
                             : polygon.Intersection(&clip));
      if (inside && !inside->IsEmpty()) shorelines->push_back({level, std::move(inside)});
    }
  };
  for (auto& [id, pieces] : byPolygon) {
    for (size_t i = 0; i < pieces.size(); ++i) {
      if (pieces[i].closed) {
        keep(pieces[i].points, pieces[i].level);
      } else if (!pieces[i].used) {
        std::vector<std::pair<int64_t, int64_t>> ring;
        // Chain marks pieces as used even when it fails, so an outline that does not close is left
        // out and its pieces are not tried again.
        if (Chain(pieces, i, turn, &ring)) keep(ring, pieces[i].level);
      }
    }
  }
  return true;
}
