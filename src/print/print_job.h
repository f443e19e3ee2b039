#pragma once

#include <cstdint>

// The two lines printed after the text items.
extern const char creditLine[];
extern const char addressLine[];

// Runs the Print Options dialog and, on Go, prints. 0 when everything was printed; -1 when the
// dialog was left without Go, the output cannot be opened, or the user cancelled; another
// non-zero value when a write failed. A file is written whole or not at all: a job that fails
// leaves whatever had the name before.
int16_t RunPrintJob();
// The printing after Go: opens the destination and prints with the current options.
int16_t PrintWithOptions();
// Checks that floppy drive 0 (A:) or 1 (B:) can be written, asking Retry or Cancel about each
// problem; 0, or -1 when the user cancelled.
int16_t ProbeFloppy(int16_t drive);
// The message for a BIOS disk status: "Drive A: write protected" ...
void DiskStatusMessage(int16_t drive, uint8_t status, char* out, int outSize);
