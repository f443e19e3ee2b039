// The print settings file and a typed output name: "TYPED\n" and the file. The first byte of the
// file also picks -R: with an even byte the drives are restricted to C and D, and then the
// composed name must stay on them and climb no directory.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/startup.h"
#include "fuzz_files.h"
#include "platform/dos/errors.h"
#include "print/device_alerts.h"
#include "print/output_name.h"
#include "print/settings.h"
#include "print/settings_file.h"
#include "state/paths.h"

namespace {

int16_t Cancel(const char*) {
  return kAlertCancel;
}
void Ok(const char*) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  printAlerts = {Cancel, Ok};
  snprintf(settingsPath, sizeof settingsPath, "%s/print.cfg", FuzzDir().c_str());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t typedEnd = input.find('\n');
  if (typedEnd == input.npos) return 0;
  std::string typed(input.substr(0, typedEnd));
  const uint8_t* file = data + typedEnd + 1;
  size_t fileSize = size - typedEnd - 1;
  FuzzWriteFile(settingsPath, file, fileSize);

  ResetPrintSettings();
  choicePool = static_cast<char*>(DosAlloc(kChoicePoolSize));
  bool restricted = fileSize > 0 && file[0] % 2 == 0;
  allowedDriveCount = restricted ? 2 : -1;
  allowedDrives[0] = 'C';
  allowedDrives[1] = 'D';

  PrepareSettings();
  ComposeOutputName(nullptr);
  ComposeOutputName(typed.c_str());
  if (!OutputNameAllowed(outputName)) abort();
  WritePrintSettings(settingsPath);
  ReadPrintSettings(settingsPath);
  return 0;
}
