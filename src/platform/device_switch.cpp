#include "platform/device_switch.h"

#include <cctype>

namespace {

bool IsSwitchChar(char c) {
  return isalnum(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

bool IsDeviceSwitchArg(const char* arg) {
  if (arg[0] != '/') return false;
  for (const char* p = arg; *p;) {
    if (p[0] != '/' || !(IsSwitchChar(p[1]) || p[1] == '?')) return false;
    p += 2;
    if (*p == ':') {
      if (!IsSwitchChar(p[1])) return false;
      p += 2;
    }
  }
  return true;
}
