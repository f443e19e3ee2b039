#pragma once

#include <string>

// A UTF-8 name in the system font's printable ASCII: Latin letters lose their accents (Doña Ana
// gives Dona Ana), the Hawaiian okina goes (also when written as an opening quote), the
// apostrophe becomes a straight one, and any other character is dropped.
std::string Ascii(const std::string& utf8);
