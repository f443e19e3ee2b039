#pragma once

#include <string>
#include <vector>

#include "canvas.h"

// Quantile classes: class k holds the values from breaks[k] up to breaks[k + 1].
struct Classes {
  std::vector<double> breaks;  // count + 1 edges, lowest first
  int Of(double v) const;
};

Classes Quantiles(std::vector<double> values, int count);

// The look of class k of n: a colour that prints a shade darker than the class below it, and
// a pattern of black over it that tells the classes apart without colour.
Fill ClassFill(int k, int n);
Fill NoDataFill();

// A value for a legend or a text: thousands separated, large values shortened ("4.9m") when
// `brief` is set, with `extra` more digits after the point of a shortened one ("4.87m").
std::string FormatValue(double v, int decimals, bool brief, int extra = 0);
