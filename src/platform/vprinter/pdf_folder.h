#pragma once

#include <string>

#include "platform/vprinter/virtual_printer.h"

// Each job a new PDF file in a folder, named after its title: "United States.pdf", then
// "United States-2.pdf", ... Each file written is reported to the replaced-file hook (the web
// page offers it as a download).
class PdfFolder : public JobDestination {
 public:
  explicit PdfFolder(std::string dir) : dir_(std::move(dir)) {}
  // Ready while the folder exists and may be written to.
  DeviceState Check() override;
  DeviceState Deliver(const std::string& pdf, const std::string& title) override;

 private:
  std::string dir_;
};
