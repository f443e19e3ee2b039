#pragma once

#include <string>

#include "platform/vprinter/virtual_printer.h"

// Each job a new PDF file in a folder, named after its title: "United States.pdf", then
// "United States-2.pdf", ...
class PdfFolder : public JobDestination {
 public:
  explicit PdfFolder(std::string dir) : dir_(std::move(dir)) {}
  // Ready while the folder exists and may be written to.
  DeviceState Check() override;
  DeviceState Deliver(const std::string& pdf, const std::string& title) override;

 private:
  std::string dir_;
};
