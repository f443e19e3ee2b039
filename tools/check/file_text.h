#pragma once

#include <string>
#include <vector>

// A data file found the way the program finds it: its resolved path, whether it is an archive
// member, and its bytes.
struct FoundFile {
  std::string path;  // as FindFile gives it; empty when not found
  bool member = false;
  std::string bytes;
  bool Found() const { return !path.empty(); }
};

// Resolves the name along the list with FindFile and reads the loose file or the extracted
// member. Messages of the archive reader go to *archiveMessages.
FoundFile ReadFound(const std::string& name, const char* searchPath, std::string* archiveMessages);

// Everything written to the program's text buffer since the last call, which empties it.
std::string TakeMessages();

// Reads a text group's file, an archive(member) path or a loose file, found as the program finds
// it (TextFilePath); false when it cannot be opened.
bool ReadTextPath(const std::string& name, std::string* bytes);

// The lines of a macro as the macro runner reads them: an archive member loses its bytes
// below 32 and above 126 and ends at its first empty line; a disk file is read in lines of at
// most 255 characters.
std::vector<std::string> MacroLines(const FoundFile& f);
