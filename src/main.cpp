/*
 * Turns the host's command line into drives, ports and a backend, runs the program on them and
 * gives its status back to the host. Options and the event script are checked first, so a bad one
 * ends the run with 2 before any drive or port is mapped. The backend is registered before
 * ProgramMain and stays so until the screenshot has been written.
 */
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/startup.h"
#include "platform/backend.h"
#include "platform/bios/printer.h"
#include "platform/bios/serial.h"
#include "platform/device_switch.h"
#include "platform/dos/names.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/input_script.h"
#include "platform/host_options.h"
#include "platform/installed_atlas.h"
#include "platform/png_screenshot.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/vprinter/virtual_printer.h"
#include "text/failure_window.h"

namespace {

// A port is a host path or a virtual printer. Without --lpt 1, on a host without a parallel
// port, LPT1 is the virtual printer on the print service's default destination.
void MapPorts(const HostOptions& options) {
  bool lpt1Given = false;
  for (const PortMapping& lpt : options.printers) {
    // Ports count from 0, so LPT1 is port 0; once seen, it stays noted whatever mappings follow.
    lpt1Given |= lpt.port == 0;
    // A null result means the path names no virtual printer and is mapped as a host path.
    if (auto printer = MakeVirtualPrinter(lpt.path)) {
      AttachPrinterDevice(lpt.port, std::move(printer));
    } else {
      MapPrinterPort(lpt.port, lpt.path);
    }
  }
  for (const PortMapping& com : options.serials) {
    if (auto printer = MakeVirtualPrinter(com.path)) {
      AttachSerialDevice(com.port, std::move(printer));
    } else {
      MapSerialPort(com.port, com.path);
    }
  }
  if (!lpt1Given && !HostHasPrinterPort(0)) AttachPrinterDevice(0, MakeVirtualPrinter("printer"));
}

}  // namespace

int main(int argc, char** argv) {
  HostOptions options;
  std::string error;
  if (!ParseHostOptions(argc, argv, &options, &error)) {
    fprintf(stderr, "atlas16: %s\nTry 'atlas16 --help'.\n", error.c_str());
    return 2;
  }
  if (options.action != HostAction::Run) {
    fputs(options.action == HostAction::Help ? HostHelp() : HostVersion(), stdout);
    return 0;
  }
  // The whole script is checked before anything starts.
  InputScript script;
  if (!options.eventsFile.empty() && !LoadInputScript(options.eventsFile, &script, &error)) {
    fprintf(stderr, "atlas16: --events %s\n", error.c_str());
    return 2;
  }
  // The status the program gives when graphics cannot start (-1).
  if (options.backend == BackendKind::Window && !AsksDeviceListing(options.programArgs) &&
      !CanOpenWindow()) {
    return 255;
  }
  CopyFailuresToStandardError(options.copyFailures);
  for (const DriveMapping& drive : options.drives) DosMapDrive(drive.letter, drive.dir);
  MapPorts(options);

  std::unique_ptr<Backend> backend;
  // Does not own the backend; it stays null with a window, which skips the script check after the
  // run.
  HeadlessBackend* headless = nullptr;
  if (options.backend == BackendKind::Headless) {
    auto made = std::make_unique<HeadlessBackend>(std::move(script));
    // Taken before the move below, which leaves made empty.
    headless = made.get();
    backend = std::move(made);
  } else {
    backend = MakeSdlBackend(options.look);
  }
  SetBackend(backend.get());
  if (WantsInstalledAtlas(options.programArgs)) {
    std::vector<std::string> warnings;
    if (auto atlas = FindInstalledAtlas(&warnings)) {
      // These must be added before args is built, since growing programArgs can move its strings
      // and leave pointers to them dangling.
      for (std::string& arg : InstalledAtlasArgs(*atlas)) options.programArgs.push_back(arg);
    }
    for (const std::string& warning : warnings) fprintf(stderr, "%s\n", warning.c_str());
  }

  std::vector<char*> args;
  for (std::string& arg : options.programArgs) args.push_back(arg.data());
  // The closing null is not counted: three arguments give four pointers and a count of 3.
  args.push_back(nullptr);
  int status = ProgramMain(static_cast<int>(options.programArgs.size()), args.data());

  bool scriptFailed = headless && headless->Failed();
  if (!options.screenshotFile.empty() && !WriteScreenshot(options.screenshotFile, &error)) {
    fprintf(stderr, "atlas16: --screenshot %s\n", error.c_str());
    scriptFailed = true;
  }
  // A failed screenshot or script must show in the status, but not hide the program's own failure.
  if (scriptFailed && status == 0) status = 2;
  // Unregistered while the backend still exists, as it is destroyed when main returns.
  SetBackend(nullptr);
  // Keeps the low byte, so -1 becomes 255, the same status as when no window can be opened.
  return status & 0xFF;
}
