#pragma once

#include <cstdint>

#include "archive/findfile.h"

// Text items: the explanatory texts of a text item file, each introduced by a heading line
// ".heading|label". The Text menu lists them, the print job prints them.
inline constexpr int kMaxTextItems = 24;
inline constexpr int kTextLabelLength = 32;
inline constexpr int kTextHeadingLength = 70;
inline constexpr int kTextPathLength = kFoundPathLength;
inline constexpr int kTextChunkLength = 70;

// A piece of a kept text; NUL-terminated when the text ends inside it.
struct TextChunk {
  TextChunk* next;
  char text[kTextChunkLength];
};

struct TextItem {
  char label[kTextLabelLength];      // NUL-padded; not terminated when all 32 are used
  char heading[kTextHeadingLength];  // NUL-padded; not terminated when all 70 are used
  TextChunk* body;                   // the kept text, or none when it is read from path
  char path[kTextPathLength + 1];    // as FindFile returned it, "archive(member)" for a member
  int32_t offset;                    // of the text's first character in the file or member
  int32_t length;                    // characters of the text, as the text source returns them
};

extern TextItem textItems[kMaxTextItems];
extern int16_t textItemCount;

// Loads a text item file found along TPATH (else APATH), or empties the table when name is
// none. -1 when the file cannot be found or opened (the old items stay) or when memory ran out
// (the items read so far stay).
int16_t LoadTextFile(const char* name);
// loadt [file]
int16_t LoadtCommand(char** args);

// The item's fields as C strings; out holds at least 33 and 71 bytes.
const char* TextItemLabel(const TextItem* item, char* out);
const char* TextItemHeading(const TextItem* item, char* out);
// What an item is titled by: its heading, or its label when the heading is empty (71 bytes).
const char* TextItemTitle(const TextItem* item, char* out);

void ResetTextItems();
