#include "archive/zoo.h"

#include "archive/extract_buffers.h"
#include "archive/kept_members.h"
#include "archive/zoo_dir.h"
#include "archive/zoo_index.h"
#include "archive/zoo_match.h"
#include "archive/zoo_member.h"
#include "archive/zoo_message.h"
#include "platform/dos/file.h"

namespace {

// Finds the first entry that matches and that this reader can unpack. Returns kZooOk with
// the entry, kZooNotFound, or kZooUnusable for a damaged directory (reported). *quiet turns
// false when an entry was passed over with a message.
int16_t FindEntry(int handle, const char* member, ZooEntry* entry, bool* quiet) {
  ZooDirWalk walk;
  if (!ZooWalkStart(walk, handle)) {
    ZooMessage('f', "Bad entry in archive\n");
    return kZooUnusable;
  }
  for (;;) {
    switch (ZooWalkNext(walk, entry)) {
      case kZooWalkBad:
        ZooMessage('f', "Bad entry in archive\n");
        return kZooUnusable;
      case kZooWalkEnd:
        return kZooNotFound;
      default:
        break;
    }
    if (ZooNameMatches(entry->name, member) && ZooEntryUsable(*entry, quiet)) return kZooOk;
  }
}

}  // namespace

int16_t ZooExtract(const char* archivePath, const char* member, const DosFileStamp* known) {
  if (!member || !*member) return kZooNotFound;
  if (known && ReplayKeptMember(*known, member)) return kZooOk;
  ExtractReset();
  int handle = DosOpen(archivePath, kOpenRead);
  if (handle < 0) {
    ZooMessage('f', "Could not open ", archivePath, "\n");
    return kZooUnusable;
  }
  // A member kept from the same archive comes out as it did, messages aside: only those
  // extracted without any are kept.
  DosFileStamp stamp;
  bool stamped = DosStampOf(handle, &stamp) == 0;
  if (stamped && ReplayKeptMember(stamp, member)) {
    DosClose(handle);
    return kZooOk;
  }
  ZooEntry entry;
  bool quiet = true;
  // A settled archive's directory is read once; one that may still change is walked each time.
  int16_t status = stamped && stamp.settled ? ZooIndexedEntry(handle, stamp, member, &entry, &quiet)
                                            : FindEntry(handle, member, &entry, &quiet);
  if (status == kZooOk) status = ZooUnpack(handle, entry, extractOutput);
  DosClose(handle);
  switch (status) {
    case kZooOk:
      break;
    case kZooNotFound:
    case kZooUnusable:
      return status;
    case kZooBadMethod:
      ZooMessage('e', kZooHigherVersion, entry.name, "\n");
      return status;
    case kZooFailed:
      ZooMessage('f', "Ran out of memory\n");
      return status;
    default:
      ZooMessage('e', "I/O error writing ", entry.name, "\n");
      return status;
  }
  if (extractOutput.crc != entry.crc) {
    ZooMessage('m', entry.name, ": <--WARNING:  Bad CRC.\n");
    return kZooFailed;
  }
  if (stamped && quiet) KeepMember(stamp, member);
  return kZooOk;
}
