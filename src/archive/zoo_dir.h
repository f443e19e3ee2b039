#pragma once

#include <cstdint>

#include "archive/zoo_format.h"

// A walk along the directory chain of an open archive. Entries of small members lie close
// together, so the walk reads a block at a time and takes the next entry from it when it can.
struct ZooDirWalk {
  int handle;
  uint32_t pos;        // position of the next entry
  uint32_t stepsLeft;  // entries that fit in the file; a chain longer than that loops
  uint32_t blockPos;   // file position of block[0]
  uint32_t blockLen;   // bytes in block
  uint8_t block[4096];
};

enum : int {
  kZooWalkBad = -1,  // wrong tag, entry outside the file, or a chain that loops
  kZooWalkEnd = 0,
  kZooWalkEntry = 1,
};

// Reads the archive header; false when the file is too short to hold one.
bool ZooWalkStart(ZooDirWalk& walk, int handle);
// Reads the entry at the walk position and moves on to the next one.
int ZooWalkNext(ZooDirWalk& walk, ZooEntry* entry);
