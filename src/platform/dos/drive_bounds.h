#pragma once

#include <string_view>

// Whether a file made or written under the DOS name lies inside the folder of one of the drives
// (letters; C: is the current directory unless mapped), symbolic links followed: the real path
// of the file when something is there, else of the folder it is made in. A name whose folder
// does not exist is inside, since nothing can be made there; a link that leads nowhere is not.
bool DosMadeWithinDrives(std::string_view dosName, std::string_view letters);
