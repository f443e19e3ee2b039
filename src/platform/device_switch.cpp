/*
 * Recognises arguments made wholly of slash switches and decides from them, or else from METAPARM,
 * whether the device listing is wanted.
 */
#include "platform/device_switch.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

bool IsSwitchChar(char c) {
  return isalnum(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

bool IsDeviceSwitchArg(const char* arg) {
  if (arg[0] != '/') return false;
  for (const char* p = arg; *p;) {
    if (p[0] != '/' || !(IsSwitchChar(p[1]) || p[1] == '?')) return false;
    // For "/E:4/M:1" this passes "/E", the next step passes ":4", and the loop then demands a '/'
    // again.
    p += 2;
    if (*p == ':') {
      if (!IsSwitchChar(p[1])) return false;
      p += 2;
    }
  }
  return true;
}

bool AsksDeviceListing(const std::vector<std::string>& args) {
  bool anySwitch = false;
  for (size_t i = 1; i < args.size(); ++i) {
    if (!IsDeviceSwitchArg(args[i].c_str())) continue;
    if (args[i].find("/?") != std::string::npos) return true;
    anySwitch = true;
  }
  const char* meta = getenv("METAPARM");
  return !anySwitch && meta && strstr(meta, "/?");
}
