#pragma once

#include <string>

// A UTF-8 name in the system font's printable ASCII: Latin letters lose their accents (Doña Ana
// gives Dona Ana), the Hawaiian okina goes, curly apostrophes become straight ones, and any
// other character is dropped.
std::string Ascii(const std::string& utf8);
