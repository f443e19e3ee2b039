#pragma once

#include <cstdint>

// A command handler gets the word list of its line (slot 0 is the command word) and returns its
// status: 0 done or nothing to do, non-zero a failure (-1 for a missing or bad argument).
using CommandHandler = int16_t (*)(char** args);

struct CommandEntry {
  const char* word;
  CommandHandler handler;
};

// Runs one command line: comments (a first byte #), blank lines and unknown command words
// give 0. Command words are compared case-sensitively.
int16_t DoCommand(const char* line);
// quit: the program ends when control is back in the main loop.
int16_t QuitCommand(char** args);
