#pragma once

#include <string>
#include <vector>

// Runs the atlas in this process on the program's own code, with no window: the start-up
// macro, then the macro of every map group through SetMap, every thematic entry, every text
// group's file and every text item a map loads. Returns one fault for each that fails, with the
// messages the program would show. False when the program cannot start.
bool RunAtlas(const std::string& startMacro, std::vector<std::string>* faults);
