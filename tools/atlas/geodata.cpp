/*
 * Loads boundaries in degrees for the maps to project later. LoadGeoData fills the states and
 * counties with their areas; LoadForeignLand adds the neighbours' land and the lakes, made by
 * cutting detailed shorelines with coarse country borders. Both add points along long edges,
 * because a projection moves only the points a shape has. CountyAt then searches the loaded
 * counties of one state.
 */
#include "geodata.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <map>

#include "ascii.h"
#include "projection.h"
#include "shorelines.h"

namespace {

// Long straight edges of the boundaries (the 49th parallel) are parallels or meridians: a point
// every tenth of a degree keeps them on the curve the projections bend them into.
constexpr double kDensify = 0.1;  // degrees

// The area of the geometry in an equal-area projection, in square kilometres.
double AreaKm2(const OGRGeometry& g, const Projection& p) {
  // Apply projects in place, so it gets a copy and the stored shape stays in degrees. Square
  // metres become square kilometres; a shape that is no surface counts as 0.
  GeometryPtr copy(g.clone());
  if (!p.Apply(copy.get())) return 0;
  const OGRSurface* s = dynamic_cast<const OGRSurface*>(copy.get());
  if (s) return s->get_Area() / 1e6;
  const OGRMultiSurface* m = dynamic_cast<const OGRMultiSurface*>(copy.get());
  return m ? m->get_Area() / 1e6 : 0;
}

// The equal-area projections of the country's three parts, made once: each costs PROJ a
// search of its database.
const Projection& EqualAreaFor(int state) {
  static const Projection lower48(kLower48Srs), alaska(kAlaskaSrs), hawaii(kHawaiiSrs);
  std::string postal = kStates[state].postal;
  if (postal == "AK") return alaska;
  if (postal == "HI") return hawaii;
  return lower48;
}

// Longitudes a turn of the globe west.
class TurnWest : public OGRCoordinateTransformation {
 public:
  // The shift stays in the same degrees, so there are no reference systems to name.
  OGRSpatialReference* GetSourceCS() override { return nullptr; }
  OGRSpatialReference* GetTargetCS() override { return nullptr; }
  int Transform(int n, double* x, double*, double*, double*, int* ok) override {
    for (int i = 0; i < n; ++i) {
      // 170 east becomes -190, which continues past -180 without a jump.
      x[i] -= 360;
      if (ok) ok[i] = TRUE;
    }
    return TRUE;
  }
  OGRCoordinateTransformation* Clone() const override { return new TurnWest(*this); }
  OGRCoordinateTransformation* GetInverse() const override { return nullptr; }
};

}  // namespace

bool LoadGeoData(const std::string& path, GeoData* data, std::string* error) {
  // LoadForeignLand and MapCanvas::Burn use GDAL's drivers without registering them, so this has
  // to happen before either runs.
  GDALAllRegister();
  std::unique_ptr<GDALDataset> ds(
      GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
  if (!ds) {
    *error = path + ": cannot be opened as TopoJSON";
    return false;
  }
  OGRLayer* states = ds->GetLayerByName("states");
  OGRLayer* counties = ds->GetLayerByName("counties");
  if (!states || !counties) {
    *error = path + ": has no states or no counties layer";
    return false;
  }
  for (auto& f : *states) {
    int s = FindState(f->GetFieldAsString("id"));
    if (s < 0 || !f->GetGeometryRef()) continue;
    // The feature owns its geometry and goes away with the loop step, hence the clone.
    data->states[s].reset(f->GetGeometryRef()->clone());
    data->states[s]->segmentize(kDensify);
    data->stateAreaKm2[s] = AreaKm2(*data->states[s], EqualAreaFor(s));
  }
  // The maps use every state's shape without a null test, so one missing boundary fails the load.
  for (int s = 0; s < kStateCount; ++s) {
    if (!data->states[s]) {
      *error = path + ": no boundary for " + kStates[s].name;
      return false;
    }
  }
  for (auto& f : *counties) {
    County c;
    c.fips = f->GetFieldAsString("id");
    c.name = Ascii(f->GetFieldAsString("name"));
    if (c.fips.size() != 5 || !f->GetGeometryRef()) continue;
    // The first two digits are the state's: "06037" is looked up as "06".
    c.state = FindState(c.fips.substr(0, 2));
    if (c.state < 0) continue;
    c.shape.reset(f->GetGeometryRef()->clone());
    c.shape->segmentize(kDensify);
    c.areaKm2 = AreaKm2(*c.shape, EqualAreaFor(c.state));
    // The size before the push is the index the county is about to get. County themes use the same
    // indexes.
    data->countiesOf[c.state].push_back(static_cast<int>(data->counties.size()));
    data->counties.push_back(std::move(c));
  }
  return true;
}

bool LoadForeignLand(const std::string& worldPath, const std::string& shorelinePath, GeoData* data,
                     std::string* error) {
  std::unique_ptr<GDALDataset> ds(
      GDALDataset::Open(worldPath.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
  OGRLayer* countries = ds ? ds->GetLayerByName("countries") : nullptr;
  if (!countries) {
    *error = worldPath + ": has no countries layer";
    return false;
  }
  const OGREnvelope box = NorthAmericaBox();
  std::vector<Shoreline> shores;
  // All failures return before anything is added to data->foreign.
  if (!LoadShorelines(shorelinePath, box, &shores, error)) return false;
  constexpr double kGrowth = 0.15;  // degrees, about the borders' coarseness
  const std::map<std::string, std::string> names{
      {"124", "Canada"}, {"484", "Mexico"}, {"192", "Cuba"}, {"44", "Bahamas"}, {"643", "Russia"}};
  TurnWest turnWest;
  struct Border {
    std::string name;
    GeometryPtr grown;
  };
  std::vector<Border> borders;
  for (auto& f : *countries) {
    std::string id = f->GetFieldAsString("id");
    const OGRGeometry* g = f->GetGeometryRef();
    if (id == "840" || !g) continue;  // the United States are the states
    GeometryPtr shape(g->clone());
    OGREnvelope e;
    shape->getEnvelope(&e);
    // Russia runs across the date line: its far east is taken a turn west.
    if (id == "643") {
      // The piece from 150 to 180 degrees east moves to -210 to -180, where it meets the parts
      // that already lie beyond the date line at -180. The rest of the country is dropped.
      OGRPolygon farEast;
      OGRLinearRing ring;
      for (auto [x, y] :
           {std::pair{150.0, 40.0}, {180.0, 40.0}, {180.0, 80.0}, {150.0, 80.0}, {150.0, 40.0}})
        ring.addPoint(x, y);
      farEast.addRing(&ring);
      GeometryPtr west(shape->Intersection(&farEast));
      OGRMultiPolygon east;
      for (const OGRGeometry* part : *shape->toGeometryCollection()) {
        OGREnvelope pe;
        part->getEnvelope(&pe);
        if (pe.MaxX < -160) east.addGeometry(part);
      }
      if (west && !west->IsEmpty()) {
        west->transform(&turnWest);
        east.addGeometry(west.get());
      }
      shape.reset(east.clone());
      // The envelope must be taken anew, or the test against the box would use the uncut shape.
      shape->getEnvelope(&e);
    }
    if (!e.Intersects(box)) continue;
    auto name = names.find(id);
    // Neighbours without an entry in `names` are kept too, with an empty name.
    GeometryPtr grown(shape->Buffer(kGrowth, 4));
    if (grown) borders.push_back({name == names.end() ? "" : name->second, std::move(grown)});
  }
  // Each country's land, then the water and the islands in it.
  for (int level = 1; level <= 4; ++level) {
    for (const Border& b : borders) {
      // Only land, the odd levels, is cut by country. Lakes and ponds are added whole below, once
      // each, so a lake across a border is not split.
      if (level % 2 == 0) break;
      OGREnvelope be;
      b.grown->getEnvelope(&be);
      OGRMultiPolygon land;
      for (const Shoreline& s : shores) {
        if (s.level != level) continue;
        OGREnvelope se;
        s.shape->getEnvelope(&se);
        if (!se.Intersects(be)) continue;
        GeometryPtr part(s.shape->Intersection(b.grown.get()));
        if (!part || part->IsEmpty()) continue;
        // Where shapes merely touch, an intersection can hold points or lines; only polygons are
        // kept.
        OGRwkbGeometryType t = wkbFlatten(part->getGeometryType());
        if (t == wkbPolygon) land.addGeometry(part.get());
        if (t == wkbMultiPolygon || t == wkbGeometryCollection) {
          for (const OGRGeometry* p : *part->toGeometryCollection()) {
            if (wkbFlatten(p->getGeometryType()) == wkbPolygon) land.addGeometry(p);
          }
        }
      }
      // Done after the cut, which can bring in long new edges from the border.
      land.segmentize(kDensify);
      if (!land.IsEmpty()) data->foreign.push_back({b.name, level, GeometryPtr(land.clone())});
    }
    if (level % 2 == 1) continue;
    for (Shoreline& s : shores) {
      // The move empties the shoreline's shape. That is harmless because the loops compare the
      // level before they use a shape, and each level comes up once.
      if (s.level == level) data->foreign.push_back({"", level, std::move(s.shape)});
    }
  }
  return true;
}

// The envelope test spares most counties the costly Contains. A point exactly on a boundary is not
// contained, so it can give -1.
int CountyAt(const GeoData& data, int s, double lon, double lat) {
  OGRPoint p(lon, lat);
  for (int i : data.countiesOf[s]) {
    const OGRGeometry& g = *data.counties[i].shape;
    OGREnvelope e;
    g.getEnvelope(&e);
    if (lon < e.MinX || lon > e.MaxX || lat < e.MinY || lat > e.MaxY) continue;
    if (g.Contains(&p)) return i;
  }
  return -1;
}
