// The soak run: random input (pointer moves, clicks, keys, page keys, the menus) streamed to a
// headless run of the demo atlas. The program must take it all without crashing, showing a
// failure window, reporting a sanitizer fault or a leak at its end (in the sanitizer build), and
// its memory must stay flat once it has warmed up. make test runs kDefaultEvents;
// ATLAS16_SOAK_EVENTS=N asks for another count (the full run is 200000), ATLAS16_SOAK_SEED=N
// other random events (1990 by default), ATLAS16_SOAK_ATLAS=DIR another atlas.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "support/run_program.h"

namespace {

constexpr long kDefaultEvents = 20000;
// Resident memory is taken this often (at least four times); the first half of the run is the
// warm-up, and the highest figure of the second half may exceed the highest of the first by
// kMostGrowthKb.
constexpr long kCheckpointEvery = 2000;
constexpr long kMostGrowthKb = 1024;
constexpr auto kTimeLimit = std::chrono::minutes(30);

// Pointer positions stay clear of the Quit title at the right end of the menu bar, and Enter
// comes only just after a move to such a position (it clicks where the pointer is), so the run
// goes on. Enter also ends the prompt, which nothing else leaves.
class EventMaker {
 public:
  explicit EventMaker(unsigned seed) : random_(seed) {}
  std::string Next() {
    int kind = Pick(0, 99);
    if (kind < 30) return "move " + Point() + "\n";
    if (kind < 55) return "click " + Point() + "\nwait " + std::to_string(Pick(0, 3)) + "\n";
    if (kind < 70) return Menu();
    if (kind < 80) return "key " + PageKey() + "\n";
    if (kind < 83) return "move " + Point() + "\nkey Enter\n";
    return "key " + Key() + "\n";
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  std::string Point() {
    int y = Pick(0, 349);
    int x = Pick(0, y <= 14 ? 580 : 639);
    return std::to_string(x) + " " + std::to_string(y);
  }
  // A title, then one of the rows that a pull-down would put under it.
  std::string Menu() {
    int x = Pick(0, 580);
    int row = Pick(0, 12);
    return "move " + std::to_string(x) + " 7\nwait 1\nclick " + std::to_string(x) + " " +
           std::to_string(15 + row * 14 + 7) + "\nwait 2\n";
  }
  std::string PageKey() {
    static const char* const kKeys[] = {"PgUp", "PgDn", "Home", "End",
                                        "Up",   "Down", "Left", "Right"};
    return kKeys[Pick(0, 7)];
  }
  std::string Key() {
    static const char* const kNamed[] = {"Esc", "Tab", "Backspace", "Ins", "Del", "F1", "F10"};
    int k = Pick(0, 39);
    if (k < 7) return kNamed[k];
    // Letters and digits, but not Q: its hot key is Quit's.
    static const std::string kChars = "abcdefghijklmnoprstuvwxyz0123456789 .-";
    return std::string(1, kChars[Pick(0, static_cast<int>(kChars.size()) - 1)]);
  }

  std::mt19937 random_;
};

long ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

class SoakTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef ATLAS16_DEMO_ATLAS
    atlas_ = ATLAS16_DEMO_ATLAS;
#endif
    if (const char* dir = std::getenv("ATLAS16_SOAK_ATLAS")) atlas_ = dir;
    if (atlas_.empty() || !std::filesystem::exists(atlas_ / "maps.zoo")) {
      GTEST_SKIP() << "no demo atlas to soak" << (atlas_.empty() ? "" : " in " + atlas_.string());
    }
    dir_ = TestDir("soak");
    ASSERT_EQ(mkfifo((dir_ / "events").c_str(), 0600), 0);
    // A program that dies early must fail the test, not end it with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
  }
  void TearDown() override {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  // Sends the text; false when the program no longer reads.
  bool Send(const std::string& text) {
    for (size_t done = 0; done < text.size();) {
      ssize_t n = write(fifo_, text.data() + done, text.size() - done);
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
    }
    return true;
  }
  // Asks for a screenshot and waits until the program has written it: the program has then
  // taken everything sent before. Returns the resident memory then, or -1.
  long Checkpoint(pid_t pid, const std::string& name) {
    if (!Send("screenshot " + name + "\n")) return -1;
    auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
    while (!std::filesystem::exists(dir_ / name)) {
      if (std::chrono::steady_clock::now() > deadline || waitpid(pid, nullptr, WNOHANG) != 0) {
        return -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return ResidentKb(pid);
  }

  std::filesystem::path atlas_;
  std::filesystem::path dir_;
  int fifo_ = -1;
};

TEST_F(SoakTest, RandomInputOnTheDemoAtlas) {
  long events = kDefaultEvents;
  if (const char* n = std::getenv("ATLAS16_SOAK_EVENTS")) events = std::atol(n);
  // The sanitizer build's quarantine of freed memory is kept small (1 MB), so that it is full
  // early in the warm-up of even the short run and does not count as growth (with 8 MB the
  // 20,000 events of make test grew by up to 1.2 MB while it filled).
  pid_t pid = StartProgram(
      {"--headless", "--events", "events", "--messages", "--lpt", "1=lpt1.prn", "--lpt",
       "2=lpt2.prn", "--com", "1=com1.out", "-A" + atlas_.string(), "maps\\start.mac"},
      dir_, {"ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=1"});
  ASSERT_GT(pid, 0);
  fifo_ = open((dir_ / "events").c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fifo_, 0);

  auto start = std::chrono::steady_clock::now();
  unsigned seed = 1990;
  if (const char* n = std::getenv("ATLAS16_SOAK_SEED")) seed = static_cast<unsigned>(std::atol(n));
  EventMaker maker(seed);
  // Enter leaves the opening picture; the start-up macro then defines its groups.
  bool sent = Send("wait 5\nkey Enter\nwait 10\n");
  long first = -1, warm = -1, end = -1;
  long every = std::max(1L, std::min(kCheckpointEvery, events / 4));
  for (long i = 0; sent && i < events; ++i) {
    if (i > 0 && i % every == 0) {
      long kb = Checkpoint(pid, "at" + std::to_string(i) + ".png");
      if (first < 0) first = kb;
      long& peak = i <= events / 2 ? warm : end;
      peak = std::max(peak, kb);
      sent = kb > 0;
    }
    sent = sent && Send(maker.Next());
  }
  if (sent) end = std::max(end, Checkpoint(pid, "end.png"));
  close(fifo_);
  ProgramRun run = FinishProgram(pid, dir_);
  auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);

  EXPECT_TRUE(sent) << "the program stopped reading its input";
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find("ERROR: "), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err;
  // A failure window (a map's macro, a text) means a fault of the atlas's own; random input may
  // well go unread.
  std::istringstream lines(run.err);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("input not read by the program") == std::string::npos) ADD_FAILURE() << line;
  }
  ASSERT_GT(warm, 0);
  ASSERT_GT(end, 0);
  EXPECT_LT(end - warm, kMostGrowthKb)
      << "resident memory grew from " << warm << " kB to " << end << " kB";
  EXPECT_LT(seconds, kTimeLimit);
  std::printf(
      "%ld events in %lld s; resident memory %ld kB at the first checkpoint, at most %ld kB in "
      "the warm-up, at most %ld kB after\n",
      events, static_cast<long long>(seconds.count()), first, warm, end);
}

}  // namespace
