#include "print/print_job.h"

#include <cstdio>
#include <cstring>

#include "platform/bios/disk.h"
#include "platform/bios/printer.h"
#include "platform/bios/serial.h"
#include "platform/dos/errors.h"
#include "platform/dos/stream.h"
#include "print/device_alerts.h"
#include "print/epson.h"
#include "print/grey_map.h"
#include "print/halftone.h"
#include "print/laserjet.h"
#include "print/options_dialog.h"
#include "print/output_name.h"
#include "print/pcx.h"
#include "print/port_output.h"
#include "print/settings.h"
#include "print/text_print.h"
#include "print/thinkjet.h"
#include "print/tiff.h"
#include "script/mapgroups.h"
#include "text/textitems.h"

const char creditLine[] = "Printed with atlas16, an interactive atlas of the United States";
// The data credits of the demo atlas; GeoNames asks for its licence to be named. With the left
// margin of any format the line stays within 79 columns.
const char addressLine[] = "        Data: GeoNames (CC BY 4.0), Census, NOAA, CDC, BLS, USGS, FAA";

namespace {

constexpr int kMessageSize = 1536;
constexpr int kSectorSize = 512;
constexpr int kFileBufferSize = 1024;
constexpr uint8_t kEsc = 27;
constexpr uint8_t kFormFeed = 12;
constexpr uint8_t kDiskCorrected = 0x11;  // a read the controller corrected

struct DiskStatusText {
  uint8_t code;
  const char* text;
};

// DiskStatusMessage searches this by code. The texts begin with a blank because they directly
// follow the colon after the drive letter.
const DiskStatusText diskStatusTexts[] = {
    {0x01, " bad command"},
    {0x02, " address mark not found"},
    {0x03, " write protected"},
    {0x04, " sector not found"},
    {0x05, " reset failed"},
    {0x06, " disk changed"},
    {0x07, " drive parameter activity failed"},
    {0x08, " DMA overrun"},
    {0x09, " attempt to DMA across 64K boundary"},
    {0x0A, " bad sector"},
    {0x0B, " bad track"},
    {0x0C, " unsupported track"},
    {0x10, " uncorrectable CRC/ECC error on read"},
    {0x11, " correctable CRC/ECC error of read"},
    {0x20, " controller has failed"},
    {0x40, " seek operation failed"},
    {0x80, " not ready; no response"},
    {0xAA, " drive not ready"},
    {0xBB, " undefined error"},
    {0xCC, " write fault"},
    {0xE0, " status error"},
    {0xFF, " sense operation failed"},
};

// Where the job's bytes go.
struct Output {
  OutputFn write = nullptr;
  void* context = nullptr;
  DosStream* file = nullptr;
  // For a port, context holds the address of this member, so the Output must stay in place during
  // the job; a copy's context would still point into the original.
  int16_t port = 0;
  bool isPort = false;
};

bool Put(const Output& out, const void* bytes, uint16_t count) {
  return out.write(bytes, count, out.context) == count;
}

bool PutByte(const Output& out, uint8_t byte) {
  return Put(out, &byte, 1);
}

bool Ask(int16_t drive, uint8_t status) {
  char message[64];
  DiskStatusMessage(drive, status, message, sizeof message);
  return printAlerts.choice(message) == kAlertRetry;
}

void ShowFileError(const char* name, int code) {
  char message[kMessageSize];
  snprintf(message, sizeof message, "%s: %s", name, DosErrorText(code));
  printAlerts.ok(message);
}

// The printer set-up both HP drivers start from: 6 lines per inch, normal pitch.
bool PutPclSetup(const Output& out) {
  const uint8_t lines[] = {kEsc, '&', 'l', '6', 'D'};
  const uint8_t pitch[] = {kEsc, '&', 'k', '0', 'S'};
  return Put(out, lines, sizeof lines) && Put(out, pitch, sizeof pitch);
}

// The halftone formats set up, build the grey map, send the printer's set-up bytes, print and free
// the halftone. A failed set-up returns -1 before anything is sent. If the set-up bytes fall
// short, the driver is skipped but the halftone is still freed.
int16_t PrintGraphics(const Output& out, int16_t format) {
  int16_t r = 0;
  switch (format) {
    case kFormatHp300:
      if (SetupHalftoneLaser() != 0) return -1;
      BuildGreyMap(14, GreyTable(GreyOutput::LaserJet, mapType));
      r = PutPclSetup(out) ? PrintLaserJet(out.context, out.write) : 1;
      FreeHalftone();
      pageLayout.lineOnPage = 34;
      break;
    case kFormatThinkJet:
      if (SetupHalftoneThinkJet() != 0) return -1;
      BuildGreyMap(8, GreyTable(GreyOutput::ThinkJet, mapType));
      r = PutPclSetup(out) ? PrintThinkJet(out.context, out.write) : 1;
      FreeHalftone();
      // PrintText sends a form feed first for this format, so its text starts at the top of a
      // page.
      pageLayout.lineOnPage = 0;
      break;
    case kFormatIbm: {
      if (SetupHalftoneDotMatrix() != 0) return -1;
      BuildGreyMap(9, GreyTable(GreyOutput::DotMatrix, mapType));
      // 1/6-inch line spacing, then cancel whatever the printer buffered.
      const uint8_t spacing[] = {kEsc, '2'};
      bool ok = Put(out, spacing, sizeof spacing) && PutByte(out, 0x18);
      r = ok ? PrintEpson(out.context, out.write) : 1;
      FreeHalftone();
      pageLayout.lineOnPage = 35;
      break;
    }
    case kFormatTif:
      BuildGreyMap(16, GreyTable(GreyOutput::Tiff, mapType));
      r = WriteTiff(out.context, out.write);
      break;
    case kFormatPcx:
      r = WritePcx(out.context, out.write);
      break;
    default:  // the text formats print no graphics
      break;
  }
  return r;
}

// Leaves lineOnPage alone, because it holds the position reached by the picture.
void SetPageLayout(int16_t format) {
  PageLayout& p = pageLayout;
  switch (format) {
    case kFormatIbm:
      p.pageLength = 63, p.lineWidth = 80, p.leftMargin = 10, p.topMargin = 6;
      p.rightMargin = 10, p.bottomMargin = 6;
      break;
    case kFormatHp300:
    case kFormatThinkJet:
      p.pageLength = 60, p.lineWidth = 80, p.leftMargin = 10, p.topMargin = 3;
      p.rightMargin = 10, p.bottomMargin = 3;
      break;
    case kFormatWproc:
      // A pageLength of 0 also keeps the credits out, since the test for room in PrintText then
      // fails.
      p.pageLength = 0, p.lineWidth = 0, p.leftMargin = 0, p.topMargin = 0;
      break;
    default:
      p.pageLength = 66, p.lineWidth = 80, p.leftMargin = 7, p.topMargin = 6;
      p.rightMargin = 7, p.bottomMargin = 6;
      break;
  }
}

int16_t PutCredits(const Output& out) {
  static char buffer[kMessageSize];
  int margin = pageLayout.leftMargin;
  // A port gets its carriage returns from here. A file is in text mode by now and adds its own at
  // each line feed.
  const char* cr = out.isPort ? "\r" : "";
  int n = snprintf(buffer, sizeof buffer, "\n%*s%s%s\n%*s%s%s\n", margin, "", creditLine, cr,
                   margin, "", addressLine, cr);
  if (!Put(out, buffer, static_cast<uint16_t>(n))) return 1;
  // Counts the three line feeds in the format string.
  pageLayout.lineOnPage = static_cast<int16_t>(pageLayout.lineOnPage + 3);
  return 0;
}

int16_t PrintText(const Output& out, int16_t format, int16_t text) {
  int16_t r = 0;
  SetPageLayout(format);
  if (format == kFormatThinkJet && !PutByte(out, kFormFeed)) r = 1;
  if (out.file) {
    // From here on every line feed reaches the file as CR LF.
    DosFflush(out.file);
    // The flush comes first so that picture bytes still in the buffer go out untranslated.
    DosSetStreamMode(out.file, StreamMode::Text);
  }
  int16_t flags = out.isPort ? 1 : 0;
  // A value 3 above kTextItemBase prints item 3 alone, while kAllText prints the items in order up
  // to the first failure.
  if (r == 0 && text >= kTextItemBase) {
    r = PrintTextItem(out.context, static_cast<int16_t>(text - kTextItemBase), flags, out.write);
  } else if (r == 0 && text == kAllText) {
    for (int16_t n = 0; n < textItemCount && r == 0; ++n) {
      r = PrintTextItem(out.context, n, flags, out.write);
    }
  }
  const PageLayout& p = pageLayout;
  if (r == 0 && p.lineOnPage + p.bottomMargin + 3 < p.pageLength) r = PutCredits(out);
  return r;
}

// Opens the destination; false (after telling the user) when it cannot be opened.
bool OpenOutput(int16_t dest, Output* out) {
  if (dest >= kDestLpt1 && dest < kDestLpt1 + 4) {
    out->port = static_cast<int16_t>(dest - kDestLpt1);
    out->write = WriteToLpt;
  } else if (dest >= kDestCom1 && dest < kDestCom1 + 4) {
    out->port = static_cast<int16_t>(dest - kDestCom1);
    out->write = WriteToCom;
  } else if (dest != kDestDisk) {
    return false;
  }
  if (out->write) {
    out->isPort = true;
    out->context = &out->port;
    return true;
  }
  if (!OutputNameAllowed(outputName)) {
    ShowFileError(outputName, kEAccess);
    return false;
  }
  if ((outputName[0] == 'A' || outputName[0] == 'B') && ProbeFloppy(outputName[0] - 'A') != 0) {
    return false;
  }
  // The picture is written untranslated; the text part switches the file to text mode. The job
  // goes to a new version of the file, which takes the name only when the job is whole.
  out->file = DosFreplace(outputName, "wb");
  if (!out->file) {
    ShowFileError(outputName, dosErrno);
    return false;
  }
  DosSetBufferSize(out->file, kFileBufferSize);
  out->write = WriteToFile;
  out->context = out->file;
  return true;
}

// Ends the output of a job whose result so far is r, and returns the job's result. A file takes
// its name only when the whole job went into it; a write that failed is told with the system's
// text. A port ends a whole job (a virtual printer hands it over) and has asked Retry or Cancel
// already when it did not take it.
int16_t CloseOutput(const Output& out, int16_t r) {
  if (!out.file) {
    bool ended = true;
    if (r == 0) ended = out.write == WriteToLpt ? EndLptJob(out.port) : EndComJob(out.port);
    // The next job opens the port again: a file behind it receives each job appended.
    ClosePrinterPorts();
    CloseSerialPorts();
    return r != 0 ? r : (ended ? 0 : 1);
  }
  // Bytes the stream accepted but the disk did not are a failed write too.
  if (r == 0 || DosFerror(out.file)) {
    if (DosFclose(out.file) == 0) return 0;
    ShowFileError(outputName, dosErrno);
    return r != 0 ? r : 1;
  }
  DosFdiscard(out.file);
  return r;
}

}  // namespace

// Drive 1 with status 0x03 gives "Drive B: write protected"; a code not in the table is shown in
// hexadecimal.
void DiskStatusMessage(int16_t drive, uint8_t status, char* out, int outSize) {
  char letter = static_cast<char>('A' + drive);
  for (const DiskStatusText& t : diskStatusTexts) {
    if (t.code == status) {
      snprintf(out, outSize, "Drive %c:%s", letter, t.text);
      return;
    }
  }
  snprintf(out, outSize, "Drive %c: unknown error 0x%02x", letter, status);
}

// Reads a sector and then writes the same buffer back, so the write test brings in no new data.
// Returns 0 when both succeed and -1 when the user declines to retry; a Retry starts again with
// the read.
int16_t ProbeFloppy(int16_t drive) {
  static uint8_t sector[kSectorSize];
  for (;;) {
    uint8_t status = kDiskOk;
    for (int tries = 0; tries < 4; ++tries) {
      status = DiskReadSector(drive, sector);
      // A corrected read counts as good, since the buffer then holds valid data.
      if (status == kDiskOk || status == kDiskCorrected) break;
    }
    if (status != kDiskOk && status != kDiskCorrected) {
      if (!Ask(drive, status)) return -1;
      continue;
    }
    for (int tries = 0; tries < 2; ++tries) {
      status = DiskWriteSector(drive, sector);
      // Trying again cannot lift write protection, so that status goes to the user at once.
      if (status == kDiskOk || status == kDiskWriteProtected) break;
    }
    if (status == kDiskOk) return 0;
    if (!Ask(drive, status)) return -1;
  }
}

int16_t RunPrintJob() {
  pageLayout.lineOnPage = 0;
  // The pool is allocated on first use and not freed here, so a later call finds it in place.
  if (!choicePool) {
    choicePool = static_cast<char*>(DosAlloc(kChoicePoolSize));
    if (!choicePool) return -1;
  }
  int16_t r = PrintOptionsDialog();
  return r != 0 ? r : PrintWithOptions();
}

int16_t PrintWithOptions() {
  const PrintOption* dest = FindPrintOption("DEST");
  const PrintOption* graphics = FindPrintOption("SELECT");
  const PrintOption* text = FindPrintOption("TEXT");
  const PrintOption* format = FindPrintOption("FORMAT");
  if (!dest || !graphics || !text || !format) return -1;

  Output out;
  if (!OpenOutput(dest->value, &out)) return -1;
  int16_t r = 0;
  if (graphics->value != kNoGraf) r = PrintGraphics(out, format->value);
  if (out.file) DosFflush(out.file);
  if (r == 0 && text->value != kNoText) r = PrintText(out, format->value, text->value);
  if (out.file) DosFflush(out.file);
  int16_t f = format->value;
  if (r == 0 && f != kFormatTif && f != kFormatPcx && f != kFormatWproc) {
    if (!PutByte(out, kFormFeed)) r = 1;
    pageLayout.lineOnPage = 0;
  }
  return CloseOutput(out, r);
}
