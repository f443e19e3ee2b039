#pragma once

#include <cstdint>

#include "platform/dos/file.h"

// Resolves a data file name along a search path list ("dir1;dir2", an empty element is the
// current directory). Per directory it tries the loose file dir\name, then the member after
// the name's first '\' or '/' in the archive dir\<first element>.zoo, extracting it into the
// extraction buffers. Names that begin with '.', '\' or '/' (a Linux absolute path) or
// contain ':' are used as they are.
// Returns the path of a loose file, or "archive(member)" for an extracted member, in a
// static buffer that the next call overwrites; null when not found or when an archive holds
// the member but it cannot be extracted (the archive reader has written why).
// *found, when given, says which of the two the result is: only a member's bytes are in the
// extraction buffers, and a loose file's name may hold '(' too. *info, when given, receives the
// status of the loose file, or of the archive the member came from.
enum class FoundAs : uint8_t { Loose, Member };
inline constexpr int kFoundPathLength = 261;  // the longest result, an "archive(member)" path
const char* FindFile(const char* name, const char* searchPath, FoundAs* found = nullptr,
                     DosFileInfo* info = nullptr);
