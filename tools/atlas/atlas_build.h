#pragma once

#include <string>

struct CsvTheme {
  std::string path, title, source, code = "own";
  int classes = 5;
};

struct BuildOptions {
  std::string dataDir;  // the node_modules folder of the pinned packages
  std::string outDir;
  // The shoreline database's binned file at intermediate resolution (Debian: gmt-gshhg-low).
  std::string shorelines = "/usr/share/gmt-gshhg/binned_GSHHS_i.nc";
  int jobs = 2;
  CsvTheme csv;  // path empty: none
};

// Builds the whole atlas into outDir, reporting progress and times on standard output.
bool BuildAtlas(const BuildOptions& options);
