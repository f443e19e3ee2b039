#include "text/textbuf.h"

#include <cstring>
#include <string>

// Minimal stand-in until the text stream lands: keeps the characters, nothing else.
namespace {
std::string collected;
}

int16_t TextPut(int16_t c) {
  collected.push_back(static_cast<char>(c));
  return 0;
}

int16_t TextPutString(const char* s) {
  collected += s;
  return 0;
}

int16_t TextSetTag(const char*) {
  return 0;
}

int16_t TextReset() {
  collected.clear();
  return 0;
}
