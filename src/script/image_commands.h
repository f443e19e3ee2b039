#pragma once

inline constexpr int kImageNameSize = 64;

// The name (as typed) of the last image shown; printing names its output file after it.
extern char lastImageName[kImageNameSize];
