#pragma once

// Benchmarks measured beside a peer: after the usual table, each pair's times per run and the
// ratio of the two.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

struct BenchPair {
  std::string ours;
  std::string peer;
};

class PairReporter : public benchmark::ConsoleReporter {
 public:
  explicit PairReporter(std::vector<BenchPair> pairs) : pairs_(std::move(pairs)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (!r.error_occurred && r.run_type == Run::RT_Iteration) {
        times_[r.benchmark_name()] = r.GetAdjustedRealTime();
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const BenchPair& p : pairs_) {
      double ours = Time(p.ours), peer = Time(p.peer);
      if (ours <= 0 || peer <= 0) continue;
      std::printf("%s %.3g, %s %.3g (time per run); %s / %s = %.2f\n", p.ours.c_str(), ours,
                  p.peer.c_str(), peer, p.ours.c_str(), p.peer.c_str(), ours / peer);
    }
  }

  // A benchmark's time per run in its own unit; 0 when it did not run.
  double Time(const std::string& name) const {
    auto it = times_.find(name);
    return it == times_.end() ? 0 : it->second;
  }

 private:
  std::vector<BenchPair> pairs_;
  std::map<std::string, double> times_;
};

// main() of a benchmark program with pairs.
inline int RunPairedBenchmarks(int argc, char** argv, std::vector<BenchPair> pairs) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  PairReporter reporter(std::move(pairs));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
