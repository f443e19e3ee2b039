#include "platform/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr int kNameTries = 100;

}  // namespace

int CreateReplacement(const std::string& path, std::string* temp) {
  struct stat st;
  bool exists = stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  // A file we may not write stays as it is, though the folder would let it be replaced.
  if (exists && faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return -1;
  static unsigned serial = 0;
  for (int i = 0; i < kNameTries; ++i) {
    *temp = path + "." + std::to_string(getpid()) + "-" + std::to_string(++serial) + ".tmp";
    // O_EXCL: never a file, FIFO or link that is there already.
    int fd = open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd >= 0 && exists && fchmod(fd, st.st_mode & 07777) != 0) {
      int error = errno;
      close(fd);
      unlink(temp->c_str());
      errno = error;
      return -1;
    }
    return fd;
  }
  return -1;
}

bool CommitReplacement(const std::string& temp, const std::string& path) {
  if (rename(temp.c_str(), path.c_str()) == 0) return true;
  int error = errno;
  unlink(temp.c_str());
  errno = error;
  return false;
}

ReplacementFile::ReplacementFile(std::string path) : path_(std::move(path)) {
  struct stat st;
  int fd;
  if (stat(path_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    // Non-blocking, so that a FIFO without a reader fails instead of waiting for one.
    fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  } else {
    fd = CreateReplacement(path_, &temp_);
    if (fd < 0) return;
  }
  file_ = fdopen(fd, "wb");
  if (!file_) {
    int error = errno;
    close(fd);
    if (!temp_.empty()) unlink(temp_.c_str());
    errno = error;
  }
}

ReplacementFile::~ReplacementFile() {
  if (!file_) return;
  fclose(file_);
  if (!temp_.empty()) unlink(temp_.c_str());
}

bool ReplacementFile::Commit() {
  if (!file_) return false;
  bool written = fflush(file_) == 0 && !ferror(file_);
  int error = errno;
  if (fclose(file_) != 0 && written) {
    written = false;
    error = errno;
  }
  file_ = nullptr;
  if (!written) {
    if (!temp_.empty()) unlink(temp_.c_str());
    errno = error;
    return false;
  }
  return temp_.empty() || CommitReplacement(temp_, path_);
}
