#pragma once

// Matches a stored member name against a pattern over the whole name, case-sensitively: '*'
// stands for any run of characters (also none), '?' for exactly one.
bool ZooNameMatches(const char* name, const char* pattern);
