// Out of memory, one allocation at a time: each step below runs again and again with its 1st,
// 2nd, 3rd ... allocation failing, until a run makes no allocation that fails. A run that
// fails must leave what was there (screen, palettes, labels, windows, the text already in the
// buffer), and the program must go on: the run with no failure does the step in full.
// LeakSanitizer, in the sanitizer build, checks that a failed run keeps nothing.
#include <functional>
#include <string>
#include <vector>

#include "archive/archive_fixture.h"
#include "archive/zoo.h"
#include "platform/dos/errors.h"
#include "script/command.h"
#include "script/image_fixture.h"
#include "state/textbuf.h"
#include "support/text_buffer.h"
#include "text/index_window.h"
#include "text/textitems.h"
#include "text/textwindow.h"
#include "ui/window.h"

namespace {

using archive_test::Bytes;
using image_test::Shown;

std::vector<std::string> WindowNames() {
  std::vector<std::string> names;
  for (Window* w = windowList; w; w = w->next) names.emplace_back(w->name, kWindowNameLength);
  return names;
}

bool HasLabel(const char* name) {
  char text[kHotspotNameLength + 1];
  for (Hotspot* h = globalHotspots; h; h = h->next) {
    if (std::string(HotspotName(h, text)) == name) return true;
  }
  return false;
}

struct Step {
  const char* what;
  std::function<bool()> run;  // true when the step was done in full
};

class OutOfMemoryTest : public image_test::ImageTest {
 protected:
  void SetUp() override {
    ImageTest::SetUp();
    snprintf(APATH, kPathListSize, "%s", dir_.c_str());
    archive_test::EnsureWorkBuffers();
  }

  // Runs the step with each allocation failing in turn; returns how many runs had one fail.
  static int FailEachAllocation(const Step& step) {
    constexpr int kMostAllocations = 5000;
    for (int n = 1; n <= kMostAllocations; ++n) {
      SCOPED_TRACE(std::string(step.what) + ", allocation " + std::to_string(n) + " fails");
      Shown before = Now();
      std::vector<std::string> windows = WindowNames();
      std::string text = BufferText();
      DosFailAllocation(n);
      bool done = step.run();
      bool failed = !DosAllocationFailurePending();
      DosFailAllocation(0);
      if (!failed) {
        EXPECT_TRUE(done) << "no allocation failed, yet the step was not done";
        return n - 1;
      }
      if (!done) {
        EXPECT_TRUE(Now() == before) << "the screen, palettes or labels changed";
        EXPECT_EQ(WindowNames(), windows);
      }
      EXPECT_EQ(BufferText().substr(0, text.size()), text) << "text in the buffer was lost";
    }
    ADD_FAILURE() << step.what << ": more than " << kMostAllocations << " allocations";
    return kMostAllocations;
  }
};

TEST_F(OutOfMemoryTest, EveryAllocationOfEachStepMayFail) {
  Image("m.map");
  Write("m.mac", archive_test::ToBytes("label 10 20 100 40 Ohio\nlabel 200 20 300 40 Utah\n"));
  Write("items.txt", archive_test::ToBytes(".One|one\n" + std::string(300, 'a') + "\n.Two|two\n" +
                                           std::string(200, 'b') + "\n"));
  Write("names.idx", archive_test::ToBytes("Akron\tOH\nBoise\tID\nDover\tDE\n"));
  Bytes words = archive_test::SampleText(20000);
  archive_test::MakeArchive(dir_ + "/a.zoo", {{"words.txt", words}});
  TextPutString("a line from before\n");

  const Step steps[] = {
      {"opening a window",
       [] {
         Window* w = wopen("w", 100, 80, 400, 200);
         if (!w) return false;
         wclose(w);
         return true;
       }},
      {"a label", [] { return DoCommand("label 10 20 100 40 Ohio") == 0 && HasLabel("Ohio"); }},
      {"a macro file", [] { return DoCommand("macro m.mac") == 0 && HasLabel("Utah"); }},
      {"text lines",
       [] {
         for (int i = 0; i < 40; ++i) {
           if (TextPrintf("line %d of a long message\n", i) != 0) return false;
         }
         return true;
       }},
      {"showing a map image", [] { return DoCommand("loadg m.map") == 0; }},
      {"an lzd member",
       [&] {
         return ZooExtract((dir_ + "/a.zoo").c_str(), "words.txt") == 0 &&
                archive_test::Extracted() == words;
       }},
      {"a text item file", [] { return LoadTextFile("items.txt") == 0 && textItemCount == 2; }},
      {"an index file", [] { return ReadIndexFile("names.idx") == 0; }},
      {"a map group", [] { return DoCommand("group A m.mac") == 0; }},
  };
  for (const Step& step : steps) {
    TextReset();
    TextPutString("a line from before\n");
    EXPECT_GT(FailEachAllocation(step), 0) << step.what << " allocates nothing";
  }
}

}  // namespace
