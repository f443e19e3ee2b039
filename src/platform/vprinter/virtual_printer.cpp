/*
 * Gathers the bytes of a print job in memory, renders them to PDF when the job ends and hands the
 * result to a destination. State asks the destination until it is ready once, then answers Ready
 * until DropJob ends the job. A failed EndJob keeps the bytes, and any PDF already made, so the
 * caller can try again or drop the job.
 */
#include "platform/vprinter/virtual_printer.h"

#include "platform/backend.h"
#include "platform/vprinter/pdf_folder.h"
#include "platform/vprinter/pdf_sheet.h"
#include "platform/vprinter/print_decode.h"
#include "platform/vprinter/print_queue.h"

VirtualPrinter::VirtualPrinter(std::unique_ptr<JobDestination> destination)
    : destination_(std::move(destination)) {}

DeviceState VirtualPrinter::State() {
  if (open_) return DeviceState::Ready;
  DeviceState state = destination_->Check();
  open_ = state == DeviceState::Ready;
  return state;
}

bool VirtualPrinter::Take(uint8_t byte) {
  // A full job turns further bytes down and keeps those it has.
  if (bytes_.size() >= kMaxJobBytes) return false;
  bytes_.push_back(byte);
  return true;
}

DeviceState VirtualPrinter::EndJob() {
  if (bytes_.empty()) {
    // Nothing to print counts as success, but the reset still matters: the next job has to check
    // the destination afresh.
    DropJob();
    return DeviceState::Ready;
  }
  // The destination may have gone while the job was printed.
  DeviceState state = destination_->Check();
  if (state != DeviceState::Ready) return state;
  std::string title = ShownMapName().empty() ? "atlas16" : ShownMapName();
  if (pdf_.empty()) pdf_ = JobToPdf(bytes_, title);
  if (pdf_.empty()) return DeviceState::Refused;
  state = destination_->Deliver(pdf_, title);
  if (state == DeviceState::Ready) DropJob();
  return state;
}

void VirtualPrinter::DropJob() {
  open_ = false;
  // Swapping with an empty vector gives the memory back, where clear() would keep up to 64 MiB
  // reserved.
  std::vector<uint8_t>().swap(bytes_);
  std::string().swap(pdf_);
}

std::unique_ptr<PortDevice> MakeVirtualPrinter(std::string_view mapping) {
  std::unique_ptr<JobDestination> destination;
  if (mapping == "printer") {
    destination = std::make_unique<PrintQueue>("");
  } else if (mapping.starts_with("printer:")) {
    // "printer:" is 8 characters long; with nothing after it the name is empty, which means the
    // default queue. A bare "pdf:" gives no printer.
    destination = std::make_unique<PrintQueue>(std::string(mapping.substr(8)));
  } else if (mapping.starts_with("pdf:") && mapping.size() > 4) {
    destination = std::make_unique<PdfFolder>(std::string(mapping.substr(4)));
  } else {
    return nullptr;
  }
  return std::make_unique<VirtualPrinter>(std::move(destination));
}

std::string JobToPdf(const std::vector<uint8_t>& bytes, const std::string& title) {
  PrintFormat format = DetectFormat(bytes);
  // Sheet and decoder must use the same format, as the decoder's positions are in that model's
  // dots.
  PdfSheet sheet(ModelOf(format));
  int end = DecodePrint(format, bytes, &sheet);
  return sheet.Finish(end, title);
}
