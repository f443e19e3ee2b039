#include "geodata.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <map>

#include "ascii.h"
#include "projection.h"

namespace {

// The area of the geometry in an equal-area projection, in square kilometres.
double AreaKm2(const OGRGeometry& g, const Projection& p) {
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

}  // namespace

bool LoadGeoData(const std::string& path, GeoData* data, std::string* error) {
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
    data->states[s].reset(f->GetGeometryRef()->clone());
    data->stateAreaKm2[s] = AreaKm2(*data->states[s], EqualAreaFor(s));
  }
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
    c.state = FindState(c.fips.substr(0, 2));
    if (c.state < 0) continue;
    c.shape.reset(f->GetGeometryRef()->clone());
    c.areaKm2 = AreaKm2(*c.shape, EqualAreaFor(c.state));
    data->countiesOf[c.state].push_back(static_cast<int>(data->counties.size()));
    data->counties.push_back(std::move(c));
  }
  return true;
}

bool LoadForeignLand(const std::string& path, GeoData* data, std::string* error) {
  std::unique_ptr<GDALDataset> ds(
      GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
  OGRLayer* countries = ds ? ds->GetLayerByName("countries") : nullptr;
  if (!countries) {
    *error = path + ": has no countries layer";
    return false;
  }
  constexpr double kGrowth = 0.15;  // degrees, about the outline's coarseness
  const std::map<std::string, std::string> names{
      {"484", "Mexico"}, {"192", "Cuba"}, {"44", "Bahamas"}};
  for (auto& f : *countries) {
    auto name = names.find(f->GetFieldAsString("id"));
    if (name == names.end() || !f->GetGeometryRef()) continue;
    // Only the land border needs the growth; grown islands turn into blobs.
    const OGRGeometry* g = f->GetGeometryRef();
    GeometryPtr shape(name->second == "Mexico" ? g->Buffer(kGrowth, 4) : g->clone());
    if (shape) data->foreign.push_back({name->second, std::move(shape)});
  }
  return true;
}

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
