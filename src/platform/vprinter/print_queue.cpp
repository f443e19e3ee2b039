/*
 * Puts PDF jobs into a queue of the CUPS print service and turns the service's answers into a
 * DeviceState. Check and Deliver each open a connection of their own, look the queue up on it and
 * judge its state before anything else happens. Deliver then goes through CUPS's fixed order of
 * creating the job, starting its document, writing the data and finishing. A job that fails after
 * it was created is cancelled, so that no half-sent document stays in the queue.
 */
#include "platform/vprinter/print_queue.h"

#include <cups/cups.h>

#include <cstring>

namespace {

constexpr int kConnectMs = 3000;
constexpr double kAnswerSeconds = 10;
constexpr size_t kChunk = 64 << 10;

// A connection to the service, or none when it does not run.
class Connection {
 public:
  Connection() {
    http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                         kConnectMs, nullptr);
    // With no timeout callback, a request that passes this limit fails instead of waiting on.
    if (http_) httpSetTimeout(http_, kAnswerSeconds, nullptr, nullptr);
  }
  ~Connection() {
    if (dest_) cupsFreeDests(1, dest_);
    if (http_) httpClose(http_);
  }
  // Both handles are freed in the destructor, so a copy would free them twice.
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // The queue, or none when the service has no such destination.
  cups_dest_t* Find(const std::string& name) {
    // Only a found queue is kept; after a miss the next call asks again. CUPS takes a null name as
    // the default destination.
    if (http_ && !dest_)
      dest_ = cupsGetNamedDest(http_, name.empty() ? nullptr : name.c_str(), nullptr);
    return dest_;
  }
  http_t* http() const { return http_; }

 private:
  http_t* http_ = nullptr;
  cups_dest_t* dest_ = nullptr;
};

// An option the queue does not report counts as no match, so StateOf treats a queue without these
// two options as ready.
bool Is(const cups_dest_t* dest, const char* option, const char* value) {
  const char* v = cupsGetOption(option, dest->num_options, dest->options);
  return v && strcmp(v, value) == 0;
}

DeviceState StateOf(const cups_dest_t* dest) {
  if (!dest) return DeviceState::NotReady;
  // In IPP a printer-state of 5 is stopped; 3 is idle and 4 is processing, and both still take
  // jobs.
  bool stopped = Is(dest, "printer-state", "5");
  bool refusing = Is(dest, "printer-is-accepting-jobs", "false");
  return stopped || refusing ? DeviceState::NotReady : DeviceState::Ready;
}

// The service's answer to a job: a queue that is off or full is not ready; anything else
// it turns down is refused.
DeviceState FromAnswer(ipp_status_t status) {
  // IPP's success codes are the lowest ones and end at this value.
  if (status <= IPP_STATUS_OK_EVENTS_COMPLETE) return DeviceState::Ready;
  switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_BUSY:
    case IPP_STATUS_ERROR_TOO_MANY_JOBS:
    case IPP_STATUS_ERROR_PRINTER_IS_DEACTIVATED:
    case IPP_STATUS_ERROR_NOT_FOUND:
      return DeviceState::NotReady;
    default:
      return DeviceState::Refused;
  }
}

}  // namespace

DeviceState PrintQueue::Check() {
  Connection service;
  return StateOf(service.Find(name_));
}

DeviceState PrintQueue::Deliver(const std::string& pdf, const std::string& title) {
  Connection service;
  cups_dest_t* dest = service.Find(name_);
  DeviceState state = StateOf(dest);
  if (state != DeviceState::Ready) return state;
  http_t* http = service.http();
  int job = cupsCreateJob(http, dest->name, title.c_str(), 0, nullptr);
  if (job == 0) return FromAnswer(cupsLastError());
  if (cupsStartDocument(http, dest->name, job, title.c_str(), CUPS_FORMAT_PDF, 1) !=
      HTTP_STATUS_CONTINUE) {
    cupsCancelJob2(http, dest->name, job, 0);
    return FromAnswer(cupsLastError());
  }
  bool sent = true;
  // A document of 150000 bytes goes out as 65536, 65536 and 18928. The first failed write ends the
  // loop.
  for (size_t at = 0; at < pdf.size() && sent; at += kChunk) {
    size_t n = std::min(kChunk, pdf.size() - at);
    sent = cupsWriteRequestData(http, pdf.data() + at, n) == HTTP_STATUS_CONTINUE;
  }
  // Finishing comes even after a failed write, since it fetches the service's answer to the job.
  ipp_status_t answer = cupsFinishDocument(http, dest->name);
  // A cut-off document must not pass as printed: this error makes the next line cancel the job and
  // FromAnswer return Refused.
  if (!sent && answer <= IPP_STATUS_OK_EVENTS_COMPLETE) answer = IPP_STATUS_ERROR_INTERNAL;
  if (answer > IPP_STATUS_OK_EVENTS_COMPLETE) cupsCancelJob2(http, dest->name, job, 0);
  return FromAnswer(answer);
}
