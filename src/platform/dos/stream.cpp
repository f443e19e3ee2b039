/*
 * Gives buffered reading and writing on a host file descriptor, with DOS line ends and Ctrl-Z
 * handled in text mode. Reads and writes first pass StartRead or StartWrite, which empty the
 * shared buffer when the direction turns; GetChar and PutChar then translate text on top of Fill
 * and FlushWrite, which make the system calls. The buffer holds the bytes as they are in the file.
 * A DosFreplace stream differs only in the two names it carries, which DosFclose uses to commit or
 * remove the new version.
 */
#include "platform/dos/stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "platform/dos/errors.h"
#include "platform/dos/file.h"
#include "platform/dos/names.h"
#include "platform/replace_file.h"

namespace {

constexpr size_t kDefaultBufferSize = 4096;
constexpr int kCtrlZ = 0x1A;

// None goes with an empty buffer, when the descriptor's position is the stream's.
enum class Io { None, Reading, Writing };

void (*replacedFileHook)(const char*) = nullptr;

}  // namespace

// One buffer serves both directions: while reading it holds the unread bytes [pos, len), while
// writing the pending bytes [0, len).
struct DosStream {
  int fd = -1;
  bool text = true;
  bool canRead = false;
  bool canWrite = false;
  uint8_t* buf = nullptr;
  size_t size = 0;
  size_t pos = 0;
  size_t len = 0;
  Io io = Io::None;
  bool eof = false;
  // Stays set once a failure sets it, even across a seek; a DosFreplace stream with it set is not
  // committed.
  bool error = false;
  bool ctrlZ = false;        // a text stream met Ctrl-Z: nothing after it is read
  int16_t errorCode = kEOk;  // of the first failure
  std::string temp;          // a DosFreplace stream's new version, and the name it takes
  std::string replaced;
};

namespace {

// dosErrno follows the latest failure while errorCode keeps the first, so DosFclose can still
// report the write that went wrong.
void Fail(DosStream* s, int hostErrno) {
  DosSetErrnoFromHost(hostErrno);
  if (!s->error) s->errorCode = dosErrno;
  s->error = true;
}

// write may take fewer bytes than asked, so the loop goes on from done. After a failure the
// pending bytes are dropped: a later flush or close does not try them again.
int FlushWrite(DosStream* s) {
  size_t done = 0;
  while (done < s->len) {
    ssize_t put = write(s->fd, s->buf + done, s->len - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      Fail(s, put < 0 ? errno : ENOSPC);
      s->len = 0;
      return -1;
    }
    done += static_cast<size_t>(put);
  }
  s->len = 0;
  return 0;
}

// Gives back the bytes read ahead, so the file position is the stream's position.
int DropReadAhead(DosStream* s) {
  // With 4096 bytes buffered and 100 of them read, the descriptor moves back 3996. With nothing
  // ahead there is no seek, so a descriptor that cannot seek does not fail here.
  size_t ahead = s->len - s->pos;
  s->pos = s->len = 0;
  if (ahead && lseek(s->fd, -static_cast<off_t>(ahead), SEEK_CUR) < 0) {
    Fail(s, errno);
    return -1;
  }
  return 0;
}

// Leaves the buffer empty and the stream free to go either way, after a failure too.
int Settle(DosStream* s) {
  int r = 0;
  if (s->io == Io::Writing) r = FlushWrite(s);
  if (s->io == Io::Reading) r = DropReadAhead(s);
  s->io = Io::None;
  return r;
}

bool StartRead(DosStream* s) {
  if (!s->canRead) {
    s->error = true;
    dosErrno = kEBadHandle;
    return false;
  }
  // Pending output has to leave the buffer before Fill reads over it.
  if (s->io == Io::Writing && Settle(s) < 0) return false;
  s->io = Io::Reading;
  return true;
}

bool StartWrite(DosStream* s) {
  if (!s->canWrite) {
    s->error = true;
    dosErrno = kEBadHandle;
    return false;
  }
  // The descriptor is already past the bytes read ahead; without stepping back, the write would
  // land after them.
  if (s->io == Io::Reading && Settle(s) < 0) return false;
  s->io = Io::Writing;
  return true;
}

// Makes sure a byte is buffered; false at the end of the file or on an error.
bool Fill(DosStream* s) {
  if (s->pos < s->len) return true;
  ssize_t got;
  do got = read(s->fd, s->buf, s->size);
  while (got < 0 && errno == EINTR);
  s->pos = 0;
  s->len = got > 0 ? static_cast<size_t>(got) : 0;
  if (got < 0) Fail(s, errno);
  return got > 0;
}

int RawGet(DosStream* s) {
  if (!Fill(s)) {
    // Fill returns false both at the end and on a failure; the error flag tells them apart.
    if (!s->error) s->eof = true;
    return -1;
  }
  return s->buf[s->pos++];
}

bool RawPut(DosStream* s, uint8_t byte) {
  // A full buffer is written only when another byte needs room. This relies on size being at least
  // 1.
  if (s->len == s->size && FlushWrite(s) < 0) return false;
  s->buf[s->len++] = byte;
  return true;
}

int GetChar(DosStream* s) {
  if (!s->text) return RawGet(s);
  if (s->ctrlZ) {
    s->eof = true;
    return -1;
  }
  int c = RawGet(s);
  if (c == kCtrlZ) {
    s->ctrlZ = s->eof = true;
    return -1;
  }
  // When CR is the last byte in the buffer, Fill reads the next block to look for the LF; c
  // already holds the CR, so nothing is lost. At the end of the file the CR is returned alone.
  if (c == '\r' && Fill(s) && s->buf[s->pos] == '\n') {
    ++s->pos;
    return '\n';
  }
  return c;
}

bool PutChar(DosStream* s, uint8_t c) {
  // A CR goes before every LF, even one the caller has already given a CR: CR LF comes out as CR
  // CR LF.
  if (s->text && c == '\n' && !RawPut(s, '\r')) return false;
  return RawPut(s, c);
}

// A stream with its buffer on the open descriptor fd; nullptr (fd closed) without memory.
DosStream* NewStream(int fd, bool text, int flags) {
  void* mem = DosAlloc(sizeof(DosStream));
  uint8_t* buf = static_cast<uint8_t*>(DosAlloc(kDefaultBufferSize));
  if (!mem || !buf) {
    DosFree(mem);
    DosFree(buf);
    close(fd);
    return nullptr;
  }
  // DosAlloc gives raw memory, and the string members need constructing; FreeStream runs the
  // destructor to match.
  DosStream* s = new (mem) DosStream;
  s->fd = fd;
  s->buf = buf;
  s->size = kDefaultBufferSize;
  s->text = text;
  s->canRead = (flags & O_ACCMODE) != O_WRONLY;
  s->canWrite = (flags & O_ACCMODE) != O_RDONLY;
  return s;
}

// Closes the descriptor and frees the stream; the result of the close.
int FreeStream(DosStream* s) {
  // Pending output is not written here, so a caller that wants it kept flushes first.
  int r = close(s->fd) < 0 ? -1 : 0;
  if (r < 0) DosSetErrnoFromHost(errno);
  DosFree(s->buf);
  s->~DosStream();
  DosFree(s);
  return r;
}

}  // namespace

DosStream* DosFopen(const char* name, const char* mode) {
  int flags;
  switch (mode[0]) {
    case 'r':
      flags = O_RDONLY;
      break;
    case 'w':
      flags = O_WRONLY | O_CREAT | O_TRUNC;
      break;
    case 'a':
      flags = O_WRONLY | O_CREAT | O_APPEND;
      break;
    default:
      dosErrno = kEInvalidArgument;
      return nullptr;
  }
  bool text = true;
  for (const char* m = mode + 1; *m; ++m) {
    switch (*m) {
      case '+':
        // Only the access mode changes: "w+" still creates and truncates, "a+" still appends.
        flags = (flags & ~(O_RDONLY | O_WRONLY)) | O_RDWR;
        break;
      case 't':
        text = true;
        break;
      case 'b':
        text = false;
        break;
      default:
        dosErrno = kEInvalidArgument;
        return nullptr;
    }
  }

  if ((flags & O_ACCMODE) != O_RDONLY) DosWritesFailPastFileLimit();
  int fd = open(DosToHostPath(name).c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) {
    DosSetErrnoFromHost(errno);
    return nullptr;
  }
  return NewStream(fd, text, flags);
}

void SetReplacedFileHook(void (*hook)(const char* hostPath)) {
  replacedFileHook = hook;
}

DosStream* DosFreplace(const char* name, const char* mode) {
  bool text = mode[0] == 'w' && mode[1] != 'b';
  // Accepts exactly "w", "wb" and "wt".
  if (mode[0] != 'w' || (mode[1] && (mode[2] || (mode[1] != 'b' && mode[1] != 't')))) {
    dosErrno = kEInvalidArgument;
    return nullptr;
  }
  std::string path = DosToHostPath(name);
  struct stat st;
  // A failed stat, as for a name that does not exist yet, is no obstacle.
  if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    dosErrno = S_ISDIR(st.st_mode) ? kEIsDirectory : kEAccess;
    return nullptr;
  }
  DosWritesFailPastFileLimit();
  std::string temp;
  int fd = CreateReplacement(path, &temp);
  if (fd < 0) {
    DosSetErrnoFromHost(errno);
    return nullptr;
  }
  DosStream* s = NewStream(fd, text, O_WRONLY);
  if (!s) {
    unlink(temp.c_str());
    return nullptr;
  }
  // A non-empty temp is what marks the stream as a replacement for DosFclose and DosFdiscard.
  s->temp = std::move(temp);
  s->replaced = std::move(path);
  return s;
}

int DosFclose(DosStream* s) {
  int r = s->io == Io::Writing ? FlushWrite(s) : 0;
  if (s->temp.empty()) return FreeStream(s) < 0 ? -1 : r;
  // FreeStream destroys the stream, so the names and the error state are copied out first. A
  // failed flush just above has already set error.
  std::string temp = s->temp, path = s->replaced;
  bool whole = !s->error;
  int16_t code = s->errorCode;
  // Some file systems report a failed write only at close, so the new version counts as whole only
  // after that.
  if (FreeStream(s) < 0) {
    whole = false;
    code = dosErrno;
  }
  if (whole) {
    if (CommitReplacement(temp, path)) {
      if (replacedFileHook) replacedFileHook(path.c_str());
      return 0;
    }
    DosSetErrnoFromHost(errno);
    return -1;
  }
  unlink(temp.c_str());
  dosErrno = code;
  return -1;
}

// Pending bytes are dropped unwritten, on a plain stream too.
void DosFdiscard(DosStream* s) {
  std::string temp = s->temp;
  FreeStream(s);
  if (!temp.empty()) unlink(temp.c_str());
}

int DosFgetc(DosStream* s) {
  return StartRead(s) ? GetChar(s) : -1;
}

int DosUngetc(int c, DosStream* s) {
  // The byte just read is still in the buffer, before pos.
  if (c < 0 || s->io != Io::Reading || s->pos == 0) return -1;
  // Only the buffer changes, not the file. After CR LF was read as one LF, this steps back over
  // the LF alone, and the next read returns it once.
  s->buf[--s->pos] = static_cast<uint8_t>(c);
  s->eof = false;
  return c;
}

char* DosFgets(char* buf, int n, DosStream* s) {
  if (n <= 0 || !StartRead(s)) return nullptr;
  int i = 0;
  while (i < n - 1) {
    int c = GetChar(s);
    if (c < 0) break;
    buf[i++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  // With n of 1 there is room for the terminator only: the result is an empty string and nothing
  // is read.
  if (i == 0 && n > 1) return nullptr;
  buf[i] = '\0';
  return buf;
}

size_t DosFread(void* buf, size_t size, size_t count, DosStream* s) {
  if (size == 0 || count == 0 || !StartRead(s)) return 0;
  // Keeps size * count from overflowing.
  if (count > SIZE_MAX / size) count = SIZE_MAX / size;
  uint8_t* out = static_cast<uint8_t*>(buf);
  size_t want = size * count;
  size_t got = 0;
  while (got < want) {
    if (s->text) {
      int c = GetChar(s);
      if (c < 0) break;
      out[got++] = static_cast<uint8_t>(c);
      continue;
    }
    if (!Fill(s)) {
      if (!s->error) s->eof = true;
      break;
    }
    size_t n = std::min(want - got, s->len - s->pos);
    std::memcpy(out + got, s->buf + s->pos, n);
    s->pos += n;
    got += n;
  }
  // Only whole items count: 10 bytes read with size 4 give 2, though all 10 are stored and
  // consumed.
  return got / size;
}

int DosFputc(int c, DosStream* s) {
  uint8_t byte = static_cast<uint8_t>(c);
  // The byte comes back as 0 to 255, so writing 0xFF returns 255 and is not mistaken for -1.
  return StartWrite(s) && PutChar(s, byte) ? byte : -1;
}

int DosFputs(const char* text, DosStream* s) {
  size_t n = std::strlen(text);
  // An empty string succeeds without touching the stream, since both counts are 0.
  return DosFwrite(text, 1, n, s) == n ? 0 : -1;
}

size_t DosFwrite(const void* buf, size_t size, size_t count, DosStream* s) {
  if (size == 0 || count == 0 || !StartWrite(s)) return 0;
  if (count > SIZE_MAX / size) count = SIZE_MAX / size;
  const uint8_t* in = static_cast<const uint8_t*>(buf);
  size_t total = size * count;
  for (size_t i = 0; i < total; ++i) {
    // Counts the whole items accepted before the failure. Accepted bytes may still be in the
    // buffer, so a full disk can show up only at a later flush or close.
    if (!PutChar(s, in[i])) return i / size;
  }
  return count;
}

int DosFprintf(DosStream* s, const char* format, ...) {
  char small[512];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  if (n < 0) {
    dosErrno = kEInvalidArgument;
    return -1;
  }
  char* text = small;
  // n leaves out the terminator: 511 characters fit in small, 512 need the allocation. The first
  // pass used up args, hence the second va_start.
  if (static_cast<size_t>(n) >= sizeof small) {
    text = static_cast<char*>(DosAlloc(static_cast<size_t>(n) + 1));
    if (!text) return -1;
    va_start(args, format);
    std::vsnprintf(text, static_cast<size_t>(n) + 1, format, args);
    va_end(args);
  }
  size_t put = DosFwrite(text, 1, static_cast<size_t>(n), s);
  if (text != small) DosFree(text);
  return put == static_cast<size_t>(n) ? n : -1;
}

int DosFflush(DosStream* s) {
  return Settle(s);
}

int DosFseek(DosStream* s, int32_t offset, int whence) {
  if (whence < kSeekSet || whence > kSeekEnd) {
    dosErrno = kEInvalidArgument;
    return -1;
  }
  if (s->io == Io::Writing && FlushWrite(s) < 0) return -1;
  int how = whence == kSeekSet ? SEEK_SET : whence == kSeekCur ? SEEK_CUR : SEEK_END;
  // With 4096 bytes buffered and 100 read, moving by 10 from the current position becomes 10 -
  // 3996 = -3986 from the descriptor's 4096, which is 110.
  off_t delta = offset;
  // The bytes read ahead are not yet the stream's position.
  if (s->io == Io::Reading && how == SEEK_CUR) delta -= static_cast<off_t>(s->len - s->pos);
  s->pos = s->len = 0;
  s->io = Io::None;
  if (lseek(s->fd, delta, how) < 0) {
    DosSetErrnoFromHost(errno);
    return -1;
  }
  s->eof = s->ctrlZ = false;
  return 0;
}

int32_t DosFtell(DosStream* s) {
  if (s->io == Io::Writing && FlushWrite(s) < 0) return -1;
  off_t pos = lseek(s->fd, 0, SEEK_CUR);
  if (pos < 0) {
    DosSetErrnoFromHost(errno);
    return -1;
  }
  // The descriptor is ahead of the stream by the unread bytes.
  if (s->io == Io::Reading) pos -= static_cast<off_t>(s->len - s->pos);
  if (pos > INT32_MAX) {
    dosErrno = kEFileTooLarge;
    return -1;
  }
  return static_cast<int32_t>(pos);
}

bool DosFeof(DosStream* s) {
  return s->eof;
}
bool DosFerror(DosStream* s) {
  return s->error;
}

void DosSetStreamMode(DosStream* s, StreamMode mode) {
  s->text = mode == StreamMode::Text;
  // Lets reading go on past the Ctrl-Z; unread bytes in the buffer are then taken in the new mode.
  if (!s->text) s->ctrlZ = false;
}

int DosSetBufferSize(DosStream* s, size_t size) {
  // With size 0, a read would look like the end of the file and RawPut would store past the
  // buffer.
  if (size == 0) size = 1;
  // Empties the old buffer, so nothing has to be copied and the new one may be smaller. If the
  // allocation fails, the old one stays in use.
  if (Settle(s) < 0) return -1;
  uint8_t* buf = static_cast<uint8_t*>(DosAlloc(size));
  if (!buf) return -1;
  DosFree(s->buf);
  s->buf = buf;
  s->size = size;
  return 0;
}
