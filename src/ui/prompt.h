#pragma once

inline constexpr int kPromptLength = 63;

// Asks for one line of text in a one-line Window near the bottom of the screen, from the
// keyboard alone (the pointer is hidden meanwhile). A preset text is the initial content, shown
// inverted until the first key: an ordinary key replaces it, Left or Right keeps it. There is no
// cancel: Enter returns what the field holds, possibly empty. Returns a static buffer that the
// next call overwrites, or none when the Window cannot be opened.
const char* prompt(const char* label, const char* preset);
