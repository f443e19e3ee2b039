#pragma once

#include <cstdint>

// The option table in a settings file, a line "KEY value" per option.
// 0, or -1 when the file cannot be opened. Unknown keys and values are skipped.
int16_t ReadPrintSettings(const char* path);
// 0, or -1 when the file cannot be written (the old one then stays).
int16_t WritePrintSettings(const char* path);
