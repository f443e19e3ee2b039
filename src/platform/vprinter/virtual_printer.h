#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bios/port_device.h"

// Where the virtual printer's jobs go: the print service or a folder.
class JobDestination {
 public:
  virtual ~JobDestination() = default;
  // Whether a job could go now.
  virtual DeviceState Check() = 0;
  // Hands over one job, a PDF document.
  virtual DeviceState Deliver(const std::string& pdf, const std::string& title) = 0;
};

// A printer behind a port that reads a job's bytes as the printer they were made for would,
// and hands each job on as PDF. A job runs from its first byte to the end of the print job.
class VirtualPrinter : public PortDevice {
 public:
  // A job holds at most this much: a few pages of any of the printers.
  static constexpr size_t kMaxJobBytes = 64 << 20;

  explicit VirtualPrinter(std::unique_ptr<JobDestination> destination);

  DeviceState State() override;
  bool Take(uint8_t byte) override;
  DeviceState EndJob() override;
  void DropJob() override;

 private:
  std::unique_ptr<JobDestination> destination_;
  bool open_ = false;  // the destination was checked for this job
  std::vector<uint8_t> bytes_;
  std::string pdf_;  // made once, kept while delivery is retried
};

// The virtual printer a port mapping names: "printer" (the default destination of the print
// service), "printer:QUEUE" or "pdf:DIR"; none for anything else (a host path).
std::unique_ptr<PortDevice> MakeVirtualPrinter(std::string_view mapping);

// The document a job's bytes make, laid out for the printer they were written for; empty
// when it cannot be made.
std::string JobToPdf(const std::vector<uint8_t>& bytes, const std::string& title);
