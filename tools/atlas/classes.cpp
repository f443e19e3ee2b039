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
  values.erase(std::unique(values.begin(), values.end()), values.end());
  if (values.empty()) return c;
  count = std::max(1, std::min<int>(count, static_cast<int>(values.size())));
  for (int k = 0; k <= count; ++k) {
    size_t at = std::min(values.size() - 1, k * values.size() / count);
    c.breaks.push_back(k == count ? values.back() : values[at]);
  }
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

std::string FormatValue(double v, int decimals, bool brief) {
  char s[64];
  if (brief && std::fabs(v) >= 1e6) {
    snprintf(s, sizeof s, "%.1fm", v / 1e6);
    return s;
  }
  if (brief && std::fabs(v) >= 1e4) {
    snprintf(s, sizeof s, "%.0fk", v / 1e3);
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
