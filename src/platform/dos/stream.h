#pragma once

#include <cstddef>
#include <cstdint>

// Buffered streams like the C runtime's, on DOS names (see names.h). Modes as fopen's: "r",
// "w", "a", each optionally with "+", and "t" (text, the default) or "b" (binary, bytes pass
// through). Text streams read CR LF as LF (a lone CR stays) and end at Ctrl-Z; writing turns
// LF into CR LF. Failures set dosErrno.
struct DosStream;

enum class StreamMode { Text, Binary };

DosStream* DosFopen(const char* name, const char* mode);
// Opens a new version of the file name for writing ("w" with "b" or "t"): the bytes go to a
// temporary file beside it, which DosFclose gives the name only when every byte was written, so
// that a failed write leaves the old version. A name that is there as no regular file is
// refused, so that a FIFO or device never blocks the open.
DosStream* DosFreplace(const char* name, const char* mode);
// Closes the stream; for a DosFreplace stream, gives the new version its name, or (after a
// failed write) removes it and fails with that write's error code.
int DosFclose(DosStream* s);
// Called with the host path of each file a DosFreplace stream has given its name to; the web page
// hands such files to the browser. Null for none.
void SetReplacedFileHook(void (*hook)(const char* hostPath));
// Closes a DosFreplace stream without giving the new version the name: the old one stays.
void DosFdiscard(DosStream* s);
int DosFgetc(DosStream* s);  // -1 at the end
// Pushes back the one character just read by DosFgetc; c, or -1 when nothing can go back.
int DosUngetc(int c, DosStream* s);
// Reads up to n - 1 characters, stopping after a line feed; nullptr at the end with nothing read.
char* DosFgets(char* buf, int n, DosStream* s);
size_t DosFread(void* buf, size_t size, size_t count, DosStream* s);
int DosFputc(int c, DosStream* s);
int DosFputs(const char* text, DosStream* s);
size_t DosFwrite(const void* buf, size_t size, size_t count, DosStream* s);
int DosFprintf(DosStream* s, const char* format, ...) __attribute__((format(printf, 2, 3)));
int DosFflush(DosStream* s);
// Offsets count the bytes in the file, in either mode.
int DosFseek(DosStream* s, int32_t offset, int whence);
int32_t DosFtell(DosStream* s);
bool DosFeof(DosStream* s);
bool DosFerror(DosStream* s);

// Switches an open stream between text and binary; bytes already written keep their form.
void DosSetStreamMode(DosStream* s, StreamMode mode);
// Gives the stream a buffer of this many bytes (pending output is written first).
int DosSetBufferSize(DosStream* s, size_t size);
