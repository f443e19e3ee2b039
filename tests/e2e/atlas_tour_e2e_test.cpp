// The demo atlas in whole-program runs: the opening picture, the U.S. map, a state from its
// label, a place's text, a region from TopoMap, two thematic maps from StatMap and Flip between
// them.
#include <gtest/gtest.h>

#include "support/demo_atlas.h"
#include "support/golden.h"

namespace {

// A row of a pull-down: the title's middle, then the row under it.
std::string Choose(int titleX, int row) {
  int y = 15 + row * 14 + 7;
  return "move " + std::to_string(titleX) + " 7\nwait 1\nmove " + std::to_string(titleX) + " " +
         std::to_string(y) + "\n" + ClickAt({titleX, y});
}

using AtlasTourTest = DemoAtlasTest;

// The start-up macro defines some two thousand groups while the opening picture is up; its lines
// look for input without taking time, so the opening picture and the map after Enter are whole.
TEST_F(AtlasTourTest, FromTheOpeningPictureThroughEveryKindOfMap) {
  constexpr int kStatMap = 170, kTopoMap = 240, kFlip = 300;
  std::string events = "wait 5\nscreenshot open.png\nkey Enter\nwait 10\nscreenshot usa.png\n";
  events += ClickAt(LabelCentre("usa.mac", "Texas")) + "screenshot texas.png\n";
  events += ClickAt(LabelCentre("tx.mac", "Austin, TX")) + "screenshot austin.png\n";
  events += "key Esc\nkey Enter\nwait 2\n";
  events += Choose(kTopoMap, 3) + "screenshot region.png\n";  // Northeastern U.S.
  events += Choose(kStatMap, 0) + "screenshot population.png\n";
  events += Choose(kStatMap, 6) + "screenshot obesity.png\n";
  events += ClickAt({kFlip, 7}) + "screenshot flip.png\n";
  ProgramRun run = Tour(events);
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* shot :
       {"open", "usa", "texas", "austin", "region", "population", "obesity", "flip"}) {
    SCOPED_TRACE(shot);
    ExpectMatchesGolden(dir_ / (std::string(shot) + ".png"), "e2e", std::string("atlas-") + shot);
  }
}

// A place chosen from the Index while Texas is shown opens North Dakota's map with Fargo named
// on it and its text over it; a state's label on a thematic map shows its value and class.
TEST_F(AtlasTourTest, IndexLeadsToTheMapThatShowsThePlaceAndLabelsShowValues) {
  constexpr int kIndex = 125, kStatMap = 170;
  std::string events = "wait 5\nkey Enter\nwait 10\n";
  events += ClickAt(LabelCentre("usa.mac", "Texas"));
  events +=
      "move " + std::to_string(kIndex) + " 7\ntype Far\nkey Enter\nwait 2\nkey Enter\nwait 2\n";
  events += "screenshot fargo.png\nkey Esc\n";
  events += Choose(kStatMap, 0);
  Point2 texas = LabelCentre("pop.mac", "Texas 27.9m (5/5)");
  events += "move " + std::to_string(texas.x) + " " + std::to_string(texas.y) +
            "\nwait 2\nscreenshot hover.png\n";
  ProgramRun run = Tour(events);
  ASSERT_EQ(run.status, 0) << run.err;
  ExpectMatchesGolden(dir_ / "fargo.png", "e2e", "atlas-index-fargo");
  ExpectMatchesGolden(dir_ / "hover.png", "e2e", "atlas-hover-value");
}

// The web page's browser test takes these steps and compares with these goldens: the tour's
// first four, then the Index over the Texas map with a typed name found.
TEST_F(AtlasTourTest, IndexFindsATypedNameAfterAPlaceText) {
  std::string events = "key Enter\nwait 10\n";
  events += ClickAt(LabelCentre("usa.mac", "Texas"));
  events += ClickAt(LabelCentre("tx.mac", "Austin, TX"));
  events += "key Esc\nwait 2\nmove 125 7\nwait 1\ntype Seattle\nkey Enter\nwait 2\n";
  events += "screenshot index.png\n";
  ProgramRun run = Tour(events);
  ASSERT_EQ(run.status, 0) << run.err;
  ExpectMatchesGolden(dir_ / "index.png", "e2e", "atlas-index");
}

}  // namespace
