#pragma once

// What the fuzz targets share: a scratch directory for the files they make from an input, and
// the work buffers that archive extraction fills.
#include <cstddef>
#include <cstdint>
#include <string>

// A directory of this process under /tmp, made on first use and removed at exit.
const std::string& FuzzDir();

// Writes the bytes to a host path with the DOS file services; aborts when that fails, since
// the target would then test nothing.
void FuzzWriteFile(const std::string& path, const uint8_t* data, size_t size);

// Points workBufC and workBufA at memory of their sizes.
void FuzzWorkBuffers();
