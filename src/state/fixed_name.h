#pragma once

#include <cstddef>
#include <cstring>

// Stores at most size characters of src, NUL-padded; a name of exactly size characters keeps
// no terminator.
inline void StoreFixedName(char* dst, const char* src, size_t size) {
  size_t n = strnlen(src, size);
  memcpy(dst, src, n);
  memset(dst + n, 0, size - n);
}

// A fixed-size name as a C string in out (at least size + 1 bytes).
inline const char* ReadFixedName(const char* src, size_t size, char* out) {
  size_t n = strnlen(src, size);
  memcpy(out, src, n);
  out[n] = '\0';
  return out;
}
