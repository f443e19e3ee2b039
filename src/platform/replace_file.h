#pragma once

#include <cstdio>
#include <string>

// A new version of a file is written beside it under a temporary name and takes the file's name
// only once it is whole: a full disk or a failed write leaves the old version (or no file),
// never a cut one under the name.

// Creates the temporary file for path, in path's folder, with the permissions path has (a new
// file's when it does not exist). The open descriptor, or -1 with errno set (EACCES when path
// is there but may not be written).
int CreateReplacement(const std::string& path, std::string* temp);
// Gives temp the name path; false with errno set, temp removed.
bool CommitReplacement(const std::string& temp, const std::string& path);

// A stdio stream on a replacement. A name that exists as no regular file (a device, a FIFO) has
// no version to keep: it is written directly, and a FIFO without a reader fails at once.
class ReplacementFile {
 public:
  explicit ReplacementFile(std::string path);
  ~ReplacementFile();  // removes an uncommitted temporary file
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // nullptr (errno set) when the file could not be created.
  FILE* get() const { return file_; }
  // Closes the stream and, when every byte was written, gives the file its name; false with
  // errno set otherwise.
  bool Commit();

 private:
  std::string path_;
  std::string temp_;  // empty when the name is written directly
  FILE* file_ = nullptr;
};
