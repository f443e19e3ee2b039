/*
 * Writes the level's prefix and the given texts to the text buffer in order; an unknown level puts
 * an internal error line first and leaves the texts without a prefix.
 */
#include "archive/zoo_message.h"

#include <initializer_list>

#include "state/textbuf.h"

void ZooMessage(int level, const char* text, const char* extra1, const char* extra2) {
  const char* prefix = nullptr;
  switch (level & 0x7F) {
    case 'w':
      prefix = "WARNING:  ";
      break;
    case 'e':
      prefix = "ERROR:  ";
      break;
    case 'f':
      prefix = "FATAL:  ";
      break;
    case 'm':
      break;
    default:
      TextPutString("FATAL:  Internal error\n");
      break;
  }
  for (const char* piece : {prefix, text, extra1, extra2})
    if (piece) TextPutString(piece);
}
