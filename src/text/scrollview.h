#pragma once

// Page keys of the main loop; nothing happens when no text window is open.
void TextPageDown();
void TextPageUp();
