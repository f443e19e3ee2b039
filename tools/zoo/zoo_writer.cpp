/*
 * Builds a whole zoo archive in memory and reads the members of an existing one back in the same
 * form. PackMember makes one member from plain bytes, ReadArchiveMembers makes them from a file
 * without unpacking, and BuildArchive writes either kind out. Old members thus pass through with
 * their packed bytes and CRC unchanged, while offsets and links are worked out anew.
 */
#include "zoo_writer.h"

#include <cstring>

#include "archive/crc16.h"
#include "archive/zoo_dir.h"
#include "lzw_encoder.h"
#include "platform/dos/errors.h"
#include "platform/dos/file.h"

namespace {

constexpr char kBanner[20] = "ZOO 1.00 Archive.\x1a";
// Written before each member's data, which lets a damaged archive be searched for members.
constexpr uint8_t kLeader[5] = {'@', ')', '#', '(', 0};

void PutEntry(std::vector<uint8_t>& out, const PackedMember* m, uint32_t next, uint32_t offset) {
  uint8_t raw[kZooEntrySize] = {};
  ZooPut32(raw + kZooEntryTag, kZooTag);
  raw[kZooEntryType] = 1;
  ZooPut32(raw + kZooEntryNext, next);
  if (m) {
    raw[kZooEntryMethod] = m->method;
    ZooPut32(raw + kZooEntryOffset, offset);
    ZooPut16(raw + kZooEntryDate, m->date);
    ZooPut16(raw + kZooEntryTime, m->time);
    ZooPut16(raw + kZooEntryCrc, m->crc);
    ZooPut32(raw + kZooEntryOrgSize, m->orgSize);
    ZooPut32(raw + kZooEntrySizeNow, static_cast<uint32_t>(m->data.size()));
    raw[kZooEntryMajor] = 1;
    raw[kZooEntryMinor] = 0;
    // No terminator is copied: the zeros in raw end the name, so it must be at most kZooNameSize -
    // 1 bytes long.
    std::memcpy(raw + kZooEntryName, m->name.c_str(), m->name.size());
  }
  out.insert(out.end(), raw, raw + kZooEntrySize);
}

}  // namespace

PackedMember PackMember(std::string name, const std::vector<uint8_t>& bytes, bool store,
                        uint16_t date, uint16_t time) {
  PackedMember m;
  m.name = std::move(name);
  // The CRC covers the unpacked bytes, because a reader compares it with what the decoder puts
  // out.
  m.crc = Crc16Update(0, bytes.data(), bytes.size());
  m.orgSize = static_cast<uint32_t>(bytes.size());
  m.date = date;
  m.time = time;
  if (!store && !bytes.empty()) {
    std::vector<uint8_t> packed = LzwEncode(bytes);
    // Bytes with little repetition grow when packed.
    if (packed.size() < bytes.size()) {
      m.method = kZooLzw;
      m.data = std::move(packed);
      return m;
    }
  }
  m.data = bytes;
  return m;
}

std::vector<uint8_t> BuildArchive(const std::vector<PackedMember>& members) {
  std::vector<uint8_t> out(kZooHeaderSize);
  std::memcpy(out.data(), kBanner, sizeof kBanner);
  ZooPut32(out.data() + kZooHeaderTag, kZooTag);
  ZooPut32(out.data() + kZooHeaderStart, kZooHeaderSize);
  // The start offset negated, so the two header fields add up to zero in 32 bits.
  ZooPut32(out.data() + kZooHeaderMinus, static_cast<uint32_t>(-kZooHeaderSize));
  out[kZooHeaderMajor] = 1;
  out[kZooHeaderMinor] = 0;
  for (const PackedMember& m : members) {
    // Taken before PutEntry lengthens out. For an entry starting at 100, data begins at 100 +
    // kZooEntrySize + 5, and with 50 bytes of data the next entry starts 50 after that.
    uint32_t offset = static_cast<uint32_t>(out.size() + kZooEntrySize + sizeof kLeader);
    PutEntry(out, &m, offset + static_cast<uint32_t>(m.data.size()), offset);
    out.insert(out.end(), kLeader, kLeader + sizeof kLeader);
    out.insert(out.end(), m.data.begin(), m.data.end());
  }
  PutEntry(out, nullptr, 0, 0);
  return out;
}

bool ReadArchiveMembers(const char* path, std::vector<PackedMember>* members, std::string* error) {
  int handle = DosOpen(path, kOpenRead);
  if (handle < 0) {
    *error = DosErrorText(dosErrno);
    return false;
  }
  int32_t fileSize = DosSeek(handle, 0, kSeekEnd);
  ZooDirWalk walk;
  ZooEntry e;
  int step = ZooWalkStart(walk, handle) ? ZooWalkNext(walk, &e) : kZooWalkBad;
  for (; step == kZooWalkEntry; step = ZooWalkNext(walk, &e)) {
    PackedMember m;
    m.name = e.name;
    m.method = e.method;
    m.crc = e.crc;
    m.orgSize = e.orgSize;
    m.date = e.date;
    m.time = e.time;
    // A size larger than the file is damage, and stops here before a buffer of that size is
    // allocated.
    if (e.sizeNow > static_cast<uint32_t>(fileSize)) {
      step = kZooWalkBad;
      break;
    }
    m.data.resize(e.sizeNow);
    // DosSeek is given a signed offset, so larger values are ruled out before the cast; a short
    // read counts as damage too.
    if (e.offset > INT32_MAX || DosSeek(handle, static_cast<int32_t>(e.offset), kSeekSet) < 0 ||
        DosRead(handle, m.data.data(), e.sizeNow) != static_cast<int>(e.sizeNow)) {
      step = kZooWalkBad;
      break;
    }
    members->push_back(std::move(m));
  }
  DosClose(handle);
  if (step == kZooWalkBad) *error = "damaged directory";
  return step == kZooWalkEnd;
}
