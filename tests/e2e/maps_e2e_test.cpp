// A tour of the atlas with the keyboard alone: a label's name on hover, a click that switches
// maps, the TopoMap and StatMap lists, U.S. and Flip back, and Quit.
#include <gtest/gtest.h>

#include <string>

#include "support/golden.h"
#include "support/map_image.h"
#include "support/run_program.h"

namespace {

// Land of one colour in a sea, and a frame of another, so each map is told apart at a glance.
std::vector<uint8_t> Blocks(uint8_t land, uint8_t frame) {
  std::vector<uint8_t> px(testpic::kWidth * testpic::kHeight, 1);
  for (int y = 0; y < testpic::kHeight; ++y) {
    for (int x = 0; x < testpic::kWidth; ++x) {
      uint8_t& c = px[y * testpic::kWidth + x];
      if (x > 60 && x < 560 && y > 40 && y < 300) c = land;
      if (x < 4 || x >= testpic::kWidth - 4 || y >= testpic::kHeight - 4) c = frame;
    }
  }
  return px;
}

constexpr const char* kStart =
    "group \"United States\" usa.mac\n"
    "world \"United States\"\n"
    "group \"Northwestern U.S.\" nw.mac \"United States\"\n"
    "macro usa.mac\n";
constexpr const char* kUsa =
    "loadg usa.map\n"
    "label 98 98 200 150 \"Northwestern U.S.\"\n"
    "topo relief.mac\n"
    "thema Rainfall rain.mac\n"
    "curgroup \"United States\"\n";
constexpr const char* kNw =
    "loadg nw.map\n"
    "label 300 200 400 250 \"United States\"\n";
constexpr const char* kRain = "loadg rain.map\n";

// Each checkpoint's screenshot, after the keys that lead to it.
constexpr const char* kTour =
    "wait 40\nkey Enter\nwait 2\nscreenshot usa.png\n"
    // Seven cells right, six down: onto the label.
    "key Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\n"
    "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nwait 2\nscreenshot hover.png\n"
    "key Enter\nwait 2\nscreenshot nw.png\n"
    "key t\nwait 2\nscreenshot topo.png\n"
    "key Down\nkey Enter\nwait 2\nscreenshot usa-again.png\n"
    "key s\nwait 2\nkey Down\nkey Enter\nwait 2\nscreenshot rain.png\n"
    "key u\nwait 2\nkey Enter\nwait 2\nscreenshot usa-from-rain.png\n"
    "key f\nwait 2\nkey Enter\nwait 2\nscreenshot flip.png\n"
    "key q\nwait 2\nkey Enter\n";

TEST(MapsE2eTest, KeyboardTour) {
  std::filesystem::path dir = TestDir("tour");
  std::filesystem::create_directory(dir / "atlas");
  for (auto [name, land, frame] : {std::tuple{"nw.map", 6, 14}, std::tuple{"rain.map", 12, 11}}) {
    ASSERT_FALSE(
        testpic::MakeMapImage((dir / "atlas" / name).string(),
                              Blocks(static_cast<uint8_t>(land), static_cast<uint8_t>(frame)),
                              testpic::kEgaRgb)
            .empty());
  }
  ASSERT_FALSE(
      testpic::MakeMapImage((dir / "atlas/usa.map").string(), testpic::MapLike(), testpic::kEgaRgb)
          .empty());
  WriteWholeFile(dir / "atlas/start.mac", kStart);
  WriteWholeFile(dir / "atlas/usa.mac", kUsa);
  WriteWholeFile(dir / "atlas/nw.mac", kNw);
  WriteWholeFile(dir / "atlas/rain.mac", kRain);
  WriteWholeFile(dir / "events.txt", kTour);

  ProgramRun run =
      RunProgram({"--headless", "--events", "events.txt", "-Aatlas", "start.mac"}, dir);
  EXPECT_EQ(run.status, 0) << run.err;
  for (const char* shot :
       {"usa", "hover", "nw", "topo", "usa-again", "rain", "usa-from-rain", "flip"}) {
    SCOPED_TRACE(shot);
    ExpectMatchesGolden(dir / (std::string(shot) + ".png"), "e2e", std::string("tour-") + shot);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
