#pragma once

#include <optional>
#include <string>
#include <string_view>

// DOS names to host paths. Both \ and / separate; a drive letter maps through the drive table
// (C: is the current directory unless mapped); when the exact host path does not exist, each
// component is matched case-blind. Unix absolute paths pass through.
std::string DosToHostPath(std::string_view dosName);
// The host path of the name as written, with no case-blind matching: the result of
// DosToHostPath whenever something exists there. None when a kept listing of a directory on the
// name's way, unchanged, shows that nothing of the name exists in any case; that costs one
// status query of the directory, none when the listing has the next component.
std::optional<std::string> DosExactHostPath(std::string_view dosName);
// DosToHostPath of a name that was just found missing as written: the exact path is not asked
// about again.
std::string DosCaseBlindHostPath(std::string_view dosName);
// Maps a drive letter to a host directory; an empty dir removes the mapping.
void DosMapDrive(char letter, std::string dir);
bool DosDriveMapped(char letter);
std::string DosDriveDir(char letter);  // empty when not mapped
void DosResetDrives();
