#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int kMacroNameSize = 64;      // at most 63 characters
inline constexpr int kMacroLineSize = 256;     // at most 255 characters
inline constexpr int kMacroMemberSize = 2048;  // the largest macro taken from an archive
// Macros running macros stop here: a macro that runs itself must not exhaust the stack.
inline constexpr int kMaxMacroDepth = 16;

// macro FILE: runs the lines of a macro file found along MPATH (else APATH) until one fails.
// -1 when there is no file word, it cannot be found or opened, or it is a member too big; else
// the status of the first failing line, or 0.
int16_t DoMacro(char** args);
// Runs a macro held in memory as an archive member: lines end at line feeds, control bytes and
// bytes of 128 and above are dropped, and an empty line ends the macro. name is shown in
// messages.
int16_t RunMacroMember(const char* name, const uint8_t* bytes, size_t count);
