#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

// A benchmark beside its peer; goal, when not 0, is the largest ratio ours/peer allowed.
struct RatioPair {
  std::string ours;
  std::string peer;
  double goal = 0;
};

// The console table, then for each pair their times per run and the ratio: a "goal:" line with
// met or MISSED for a pair with a goal, else a "figure:" line. A run's time is its median over
// repetitions when there are several, and its counter median_us when it keeps one (a benchmark
// timing each run itself); a benchmark that times its peer beside it, run for run, gives the
// peer's name as its label and the peer's median as peer_median_us.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal: a log keeps plain lines for grep.
  explicit RatioReporter(std::vector<RatioPair> pairs)
      : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular),
        pairs_(std::move(pairs)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if (r.run_type != Run::RT_Iteration && !median) continue;
      if (r.run_type == Run::RT_Iteration && r.repetitions > 1) continue;
      std::string name = r.run_name.function_name;
      auto own = r.counters.find("median_us");
      times_[name] = own != r.counters.end()
                         ? own->second.value
                         : r.real_accumulated_time * 1e6 / static_cast<double>(r.iterations);
      auto peer = r.counters.find("peer_median_us");
      if (peer != r.counters.end() && !r.report_label.empty())
        times_[r.report_label] = peer->second.value;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const RatioPair& p : pairs_) {
      if (!times_.count(p.ours) || !times_.count(p.peer) || times_[p.peer] <= 0) continue;
      double ratio = times_[p.ours] / times_[p.peer];
      std::printf("%s: %s %.1f us | %s %.1f us | ours/peer %.2f", p.goal > 0 ? "goal" : "figure",
                  p.ours.c_str(), times_[p.ours], p.peer.c_str(), times_[p.peer], ratio);
      if (p.goal > 0) std::printf(" (goal <= %.2f) %s", p.goal, ratio <= p.goal ? "met" : "MISSED");
      std::printf("\n");
    }
  }

 private:
  std::vector<RatioPair> pairs_;
  std::map<std::string, double> times_;  // microseconds per run
};

// Runs the benchmarks of the program with the ratios of the pairs.
inline int RunWithRatios(int argc, char** argv, std::vector<RatioPair> pairs) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter(std::move(pairs));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
