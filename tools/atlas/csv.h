#pragma once

#include <string>
#include <vector>

// Rows of a delimited text file; a field may be quoted with double quotes ("" is a quote).
// The first row is the header. False when the file cannot be read.
bool ReadDelimited(const std::string& path, char delimiter,
                   std::vector<std::vector<std::string>>* rows);
