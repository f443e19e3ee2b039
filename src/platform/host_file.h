#pragma once

#include <cstddef>
#include <optional>
#include <string>

// What ReadHostFile says of a file it did not read.
struct HostFileFault {
  bool missing = false;  // nothing of that name
  std::string why;       // "Is a directory", "not a regular file", "larger than N bytes", ...
};

// The whole of a small regular host file (a setting the program reads at start). It is opened
// without blocking and read only when it is a regular file of at most maxBytes, so a FIFO or a
// device in its place neither stops the program nor fills its memory.
std::optional<std::string> ReadHostFile(const std::string& path, size_t maxBytes,
                                        HostFileFault* fault);
