/*
 * Splits a file into rows one character at a time, adding them to what the caller's vector already
 * holds.
 */
#include "csv.h"

#include <fstream>

bool ReadDelimited(const std::string& path, char delimiter,
                   std::vector<std::vector<std::string>>* rows) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false, any = false;
  char c;
  // Blank lines give no row, but a lone "" does, through `any`.
  auto endRow = [&] {
    if (any || !field.empty() || !row.empty()) {
      row.push_back(field);
      rows->push_back(row);
    }
    row.clear();
    field.clear();
    any = false;
  };
  while (in.get(c)) {
    if (quoted) {
      if (c == '"') {
        if (in.peek() == '"') {
          field += static_cast<char>(in.get());
        } else {
          quoted = false;
        }
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
      any = true;
    } else if (c == delimiter) {
      row.push_back(field);
      field.clear();
      any = true;
    } else if (c == '\n') {
      // Line breaks inside quotes never get here and stay in the field.
      endRow();
    } else if (c != '\r') {
      field += c;
    }
  }
  // The last line may lack its line break.
  endRow();
  return !in.bad();
}
