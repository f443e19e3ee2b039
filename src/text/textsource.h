#pragma once

#include <cstdint>

struct DosStream;

// The one text source: a text item (kept in memory or read again from its file), a named file,
// or an archive member in the extraction buffers.

// The next decoded character (0 to 255) of a file opened as raw bytes, or of the extraction
// buffers when file is none; -1 at the end. CR LF reads as LF; 0xA9 as '-'; 0xDC 0x6A ... 0xDC x
// as one character (LF for 0x8C, CR for 0x0B, else x); 0xDC followed by anything else as
// nothing.
int TextSourceGetc(DosStream* file);
// Seeks the file, or the extraction buffers (clamped to their bytes) when file is none.
// whence: 0 start, 1 current, 2 end. The new position, or -1.
int32_t TextSourceSeek(DosStream* file, int32_t offset, int whence);
// Both buffer read positions back to the start of the member.
void TextSourceRewind();

// n = kSourceRead: the next character, or -1 at the end of the text. n from 0: opens text item
// n (0, or -1). n below -1: opens the named path (0, or -1 with the text buffer reset and a
// message written), or, without a name, closes the source (-1). Opening closes what was open.
inline constexpr int16_t kSourceRead = -1;
inline constexpr int16_t kSourceOther = -2;
int16_t TextSource(int16_t n, const char* name);

inline int16_t TextSourceOpenItem(int16_t n) {
  return TextSource(n, nullptr);
}
inline int16_t TextSourceOpen(const char* path) {
  return TextSource(kSourceOther, path);
}
inline int TextSourceRead() {
  return TextSource(kSourceRead, nullptr);
}
inline void TextSourceClose() {
  TextSource(kSourceOther, nullptr);
}

void ResetTextSource();
