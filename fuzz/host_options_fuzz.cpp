// The host options over a command line made from the input: arguments are separated by NUL.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> args;
  while (!input.empty()) {
    size_t end = input.find('\0');
    args.emplace_back(input.substr(0, end));
    input.remove_prefix(end == input.npos ? input.size() : end + 1);
  }
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);

  HostOptions options;
  std::string error;
  if (!ParseHostOptions(static_cast<int>(args.size()), argv.data(), &options, &error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  // What the program gets: its name first, then the arguments that are not host options.
  if (options.programArgs.empty() || options.programArgs.size() > args.size() + 1) std::abort();
  if (options.look.scale < 1 || options.look.scale > 8) std::abort();
  return 0;
}
