#include "ui/prompt.h"

// The prompt dialog is not written yet: it cannot be opened.
const char* prompt(const char*, const char*) {
  return nullptr;
}
