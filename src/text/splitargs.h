#pragma once

// Word list of a command line: up to 15 words, then null. The list and the words live in one
// store shared by every caller and rebuilt by each call; callers copy what they still need
// before running further lines.
inline constexpr int kMaxWords = 15;
inline constexpr int kWordStoreSize = 512;

// Splits a line into words at white space. Quotes (" or ') join blanks into a word, and inside
// them a backslash escapes (\b \n \r \t, any other byte as itself); bytes of 128 and above
// outside quotes are dropped. Never returns null.
char** SplitArgs(const char* line);
