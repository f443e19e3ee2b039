/*
 * Defines the text item table, which starts with a count of zero.
 */
#include "print/pending_texts.h"

TextItem textItems[kMaxTextItems];
int16_t textItemCount = 0;
