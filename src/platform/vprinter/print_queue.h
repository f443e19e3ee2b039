#pragma once

#include <string>

#include "platform/vprinter/virtual_printer.h"

// A queue of the system's print service; an empty name is the default destination. Every
// question to the service is bounded in time, and one it does not answer counts as not ready.
class PrintQueue : public JobDestination {
 public:
  explicit PrintQueue(std::string name) : name_(std::move(name)) {}
  // Ready while the service runs and the queue exists, is not stopped and takes jobs.
  DeviceState Check() override;
  DeviceState Deliver(const std::string& pdf, const std::string& title) override;

 private:
  std::string name_;
};
