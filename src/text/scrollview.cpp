#include "text/scrollview.h"

// Minimal stand-in until the scrolling view lands.
void TextPageDown() {}
void TextPageUp() {}
