#pragma once

// An argument made of switch tokens alone: each a '/', a letter, digit or '?', and optionally
// ':' and a letter or digit ("/E:4", "/M", "/?", "/E:4/M:1"). Only these choose devices; any
// other argument, a Linux path among them, may hold '/'.
bool IsDeviceSwitchArg(const char* arg);
