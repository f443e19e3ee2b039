/*
 * Answers member look-ups in an archive from a kept copy of its directory. ZooIndexedEntry gets
 * the index for the archive's stamp, building it with one walk of the chain when none is kept, and
 * Find searches it: a scan for wildcard patterns, a binary search for plain names. A miss counts
 * as damage only if the walk broke off. The indexes are shared between calls and stay until
 * ForgetZooIndexes or until room is needed for a ninth.
 */
#include "archive/zoo_index.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "archive/zoo.h"
#include "archive/zoo_dir.h"
#include "archive/zoo_match.h"
#include "archive/zoo_message.h"

namespace {

struct Index {
  DosFileStamp archive;
  std::vector<ZooEntry> entries;  // in directory order
  std::vector<uint32_t> byName;   // positions in entries, by name, then in directory order
  bool broken = false;            // the walk stopped at a bad entry after the last one
};

constexpr size_t kMaxIndexes = 8;
std::vector<std::unique_ptr<Index>> indexes;

// Orders positions by the names they stand for. equal_range compares a position with a name in
// both directions, hence the two mixed forms.
struct ByName {
  const std::vector<ZooEntry>& entries;
  bool operator()(uint32_t a, uint32_t b) const {
    return std::strcmp(entries[a].name, entries[b].name) < 0;
  }
  bool operator()(uint32_t a, const char* b) const { return std::strcmp(entries[a].name, b) < 0; }
  bool operator()(const char* a, uint32_t b) const { return std::strcmp(a, entries[b].name) < 0; }
};

std::unique_ptr<Index> Build(int handle, const DosFileStamp& archive) {
  auto index = std::make_unique<Index>();
  index->archive = archive;
  ZooDirWalk walk;
  if (ZooWalkStart(walk, handle)) {
    ZooEntry entry;
    int step;
    while ((step = ZooWalkNext(walk, &entry)) == kZooWalkEntry) index->entries.push_back(entry);
    index->broken = step == kZooWalkBad;
  } else {
    index->broken = true;
  }
  index->byName.resize(index->entries.size());
  for (uint32_t i = 0; i < index->byName.size(); ++i) index->byName[i] = i;
  // Stable, so that entries of one name keep their directory order: names B, A, B give positions
  // 1, 0, 2.
  std::stable_sort(index->byName.begin(), index->byName.end(), ByName{index->entries});
  return index;
}

const Index& IndexOf(int handle, const DosFileStamp& archive) {
  for (const auto& index : indexes)
    if (index->archive.SameFile(archive)) return *index;
  // References returned earlier end here, as all the indexes go at once.
  if (indexes.size() >= kMaxIndexes) indexes.clear();
  indexes.push_back(Build(handle, archive));
  return *indexes.back();
}

bool Take(const ZooEntry& found, ZooEntry* entry) {
  *entry = found;
  return true;
}

bool Find(const Index& index, const char* member, ZooEntry* entry, bool* quiet) {
  // Matches of a pattern are scattered through the name order, so the entries are tried in
  // directory order instead.
  if (std::strpbrk(member, "*?")) {
    for (const ZooEntry& e : index.entries)
      if (ZooNameMatches(e.name, member) && ZooEntryUsable(e, quiet)) return Take(e, entry);
    return false;
  }
  // Without wildcards a pattern matches only the same name.
  auto [first, last] =
      std::equal_range(index.byName.begin(), index.byName.end(), member, ByName{index.entries});
  for (auto it = first; it != last; ++it)
    if (ZooEntryUsable(index.entries[*it], quiet)) return Take(index.entries[*it], entry);
  return false;
}

}  // namespace

bool ZooEntryUsable(const ZooEntry& entry, bool* quiet) {
  // Versions up to 1.0 pass; 1.1 and 2.0 do not.
  if (entry.majorVer > 1 || (entry.majorVer == 1 && entry.minorVer > 0)) {
    ZooMessage('e', kZooHigherVersion, entry.name, "\n");
    *quiet = false;
    return false;
  }
  return true;
}

int16_t ZooIndexedEntry(int handle, const DosFileStamp& archive, const char* member,
                        ZooEntry* entry, bool* quiet) {
  const Index& index = IndexOf(handle, archive);
  if (Find(index, member, entry, quiet)) return kZooOk;
  // After a broken walk the member may lie beyond the break, so a miss is not reported as absence.
  if (!index.broken) return kZooNotFound;
  ZooMessage('f', "Bad entry in archive\n");
  return kZooUnusable;
}

void ForgetZooIndexes() {
  indexes.clear();
}
