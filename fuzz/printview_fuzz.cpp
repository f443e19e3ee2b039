// The print preview's decoders over the input as each printer's output: every byte sequence
// must decode without reading past the input or drawing past the sheet.
#include <cstddef>
#include <cstdint>

#include "platform/vprinter/dot_page.h"
#include "platform/vprinter/pdf_sheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  DetectFormat(bytes);
  for (PrintFormat f : {PrintFormat::Epson, PrintFormat::LaserJet, PrintFormat::ThinkJet}) {
    DotPage page;
    DecodePrint(f, bytes, &page);
    PdfSheet pdf(ModelOf(f));
    pdf.Finish(DecodePrint(f, bytes, &pdf), "fuzz");
  }
  return 0;
}
