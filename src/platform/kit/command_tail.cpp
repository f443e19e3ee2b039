/*
 * Keeps one command tail, cut to 127 characters; a null tail clears it.
 */
#include <cstring>

#include "platform/kit/grafix.h"

namespace {

constexpr size_t kMaxTail = 127;
char commandTail[kMaxTail + 1] = "";

}  // namespace

void GetCommandTail(char* out128) {
  // Copies all 128 bytes, whatever the tail's length.
  memcpy(out128, commandTail, sizeof commandTail);
}

void SetCommandTail(const char* tail) {
  size_t n = tail ? strnlen(tail, kMaxTail) : 0;
  if (n > 0) memcpy(commandTail, tail, n);
  commandTail[n] = '\0';
}
