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
  // Each class takes an equal share of the values above the classes before it. A value held by
  // more than a class's share (many states without a hurricane) makes a class of its own.
  c.breaks.push_back(values.front());
  size_t lo = 0;
  for (int left = count; left > 1 && lo < values.size(); --left) {
    double edge = values[lo + (values.size() - lo) / static_cast<size_t>(left)];
    if (edge <= c.breaks.back()) {
      auto above = std::upper_bound(values.begin(), values.end(), c.breaks.back());
      if (above == values.end()) break;
      edge = *above;
    }
    c.breaks.push_back(edge);
    lo = static_cast<size_t>(std::lower_bound(values.begin(), values.end(), edge) - values.begin());
  }
  c.breaks.push_back(values.back());
  return c;
}

Fill ClassFill(int k, int n) {
  // Lightest to darkest on every printer's grey table for thematic maps.
  constexpr int kColours[] = {kLandA, kClass2, kClass3, kClass4, kRed};
  constexpr int kPatterns[] = {kPatBack, 5, 6, 13, 12};
  int at = n <= 1 ? 0 : k * 4 / (n - 1);
  if (n == 4) at = k + (k > 1);
  if (n == 3) at = k * 2;
  return Fill{kColours[at], kBlack, kPatterns[at]};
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
