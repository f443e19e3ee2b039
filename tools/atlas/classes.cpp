#include "classes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "palette.h"

int Classes::Of(double v) const {
  int n = static_cast<int>(breaks.size()) - 1;
  for (int k = 0; k < n - 1; ++k) {
    if (v < breaks[k + 1]) return k;
  }
  return std::max(n - 1, 0);
}

Classes Quantiles(std::vector<double> values, int count) {
  Classes c;
  std::sort(values.begin(), values.end());
  if (values.empty()) return c;
  // A class starts where the value changes, so that equal values share a class. Of those
  // starts, the ones that make the class sizes nearest to equal (least sum of squared
  // differences from an equal share): a value that many hold (no hurricane) makes one large
  // class and the other values share the rest evenly, with no class of one left over.
  std::vector<size_t> starts = {0};
  for (size_t i = 1; i < values.size(); ++i) {
    if (values[i] > values[i - 1]) starts.push_back(i);
  }
  size_t distinct = starts.size();
  starts.push_back(values.size());
  size_t k = std::min(static_cast<size_t>(std::max(count, 1)), distinct);
  double share = static_cast<double>(values.size()) / static_cast<double>(k);
  constexpr double kNone = 1e300;
  // best[j][e]: the least cost of j classes over the values before starts[e].
  std::vector<std::vector<double>> best(k + 1, std::vector<double>(distinct + 1, kNone));
  std::vector<std::vector<size_t>> from(k + 1, std::vector<size_t>(distinct + 1, 0));
  best[0][0] = 0;
  for (size_t j = 1; j <= k; ++j) {
    for (size_t e = j; e <= distinct; ++e) {
      for (size_t b = j - 1; b < e; ++b) {
        if (best[j - 1][b] >= kNone) continue;
        double d = static_cast<double>(starts[e] - starts[b]) - share;
        if (best[j - 1][b] + d * d < best[j][e]) {
          best[j][e] = best[j - 1][b] + d * d;
          from[j][e] = b;
        }
      }
    }
  }
  std::vector<size_t> first;
  for (size_t j = k, e = distinct; j > 0; e = from[j][e], --j) first.push_back(from[j][e]);
  for (auto it = first.rbegin(); it != first.rend(); ++it) c.breaks.push_back(values[starts[*it]]);
  c.breaks.push_back(values.back());
  return c;
}

Fill ClassFill(int k, int n) {
  // Lighter colours and sparser black dots for lower classes: 0, 6, 12, 25 and 50 %.
  constexpr int kPatterns[] = {kPatBack, 5, 6, 2, 3};
  int at = n <= 1 ? 0 : k * 4 / (n - 1);
  if (n == 4) at = k + (k > 1);
  if (n == 3) at = k * 2;
  return Fill{kClassColours[at], kBlack, kPatterns[at]};
}

Fill NoDataFill() {
  return Fill{kWhite, kCountyLine, 2};
}

std::string FormatValue(double v, int decimals, bool brief, int extra) {
  char s[64];
  if (brief && std::fabs(v) >= 1e6) {
    snprintf(s, sizeof s, "%.*fm", 1 + extra, v / 1e6);
    return s;
  }
  if (brief && std::fabs(v) >= 1e4) {
    snprintf(s, sizeof s, "%.*fk", extra, v / 1e3);
    return s;
  }
  snprintf(s, sizeof s, "%.*f", decimals, std::fabs(v));
  std::string digits = s;
  size_t dot = std::min(digits.find('.'), digits.size());
  std::string out = v < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && i < dot && (dot - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}
