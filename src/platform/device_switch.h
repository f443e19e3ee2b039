#pragma once

#include <string>
#include <vector>

// An argument made of switch tokens alone: each a '/', a letter, digit or '?', and optionally
// ':' and a letter or digit ("/E:4", "/M", "/?", "/E:4/M:1"). Only these choose devices; any
// other argument, a Linux path among them, may hold '/'.
bool IsDeviceSwitchArg(const char* arg);

// Whether the device switches, or METAPARM where no argument is one, ask for the device
// listing ("/?"), which ends the program before any display is used. args[0] is the program.
bool AsksDeviceListing(const std::vector<std::string>& args);
