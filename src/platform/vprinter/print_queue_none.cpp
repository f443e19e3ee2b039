// Builds without the print service's client library (the web page): no queue is ever ready.
#include "platform/vprinter/print_queue.h"

DeviceState PrintQueue::Check() {
  return DeviceState::NotReady;
}

DeviceState PrintQueue::Deliver(const std::string&, const std::string&) {
  return DeviceState::NotReady;
}
