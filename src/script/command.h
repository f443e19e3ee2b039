#pragma once

#include <cstdint>

// Runs one command line; returns its status (0 = done or nothing to do).
int16_t DoCommand(const char* line);
