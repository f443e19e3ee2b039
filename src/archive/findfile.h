#pragma once

// Resolves a file name along a search path list ("dir;dir;..."): a path to open, an archive
// member path "archive(member)" whose bytes have just been extracted, or null.
const char* FindFile(const char* name, const char* pathList);
