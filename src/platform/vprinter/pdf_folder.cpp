/*
 * Saves a finished document as a new file in one folder. Check tests the folder; Deliver makes a
 * file stem from the title, tries numbered names until one can be created, then writes the bytes
 * and reports the path.
 */
#include "platform/vprinter/pdf_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/stream.h"

namespace {

constexpr int kMaxNameTries = 1000;

// A title as a file name: nothing that leads out of the folder or needs quoting.
std::string FileStem(const std::string& title) {
  std::string stem;
  for (char c : title) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                 c == ' ' || c == '-' || c == '_' || c == '.' || c == ',';
    stem.push_back(plain ? c : '_');
  }
  // A leading dot would hide the file, so ".x" becomes "atlas16.x".
  if (stem.empty() || stem[0] == '.') stem.insert(0, "atlas16");
  return stem;
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    // A signal before any byte was written is no failure; a short write just goes round again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

DeviceState PdfFolder::Check() {
  struct stat st;
  bool usable =
      stat(dir_.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && access(dir_.c_str(), W_OK | X_OK) == 0;
  return usable ? DeviceState::Ready : DeviceState::NotReady;
}

DeviceState PdfFolder::Deliver(const std::string& pdf, const std::string& title) {
  std::string stem = dir_ + "/" + FileStem(title);
  for (int n = 1; n <= kMaxNameTries; ++n) {
    std::string path = stem + (n == 1 ? "" : "-" + std::to_string(n)) + ".pdf";
    // O_EXCL tests and creates in one step, so an existing file is never overwritten.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return DeviceState::NotReady;
    bool written = WriteAll(fd, pdf);
    // close can be the first to report a failed write, so its result counts too.
    if (close(fd) != 0) written = false;
    if (written) {
      ReportReplacedFile(path.c_str());
      return DeviceState::Ready;
    }
    // A full disk leaves no half document behind.
    unlink(path.c_str());
    return DeviceState::Refused;
  }
  return DeviceState::Refused;
}
