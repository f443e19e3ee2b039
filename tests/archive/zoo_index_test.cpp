/*
 * Checks that look-ups through a zoo archive's index give the same result as walking the entry
 * chain. Archives are made and damaged, then searched at once while still fresh. After a pause and
 * ForgetZooIndexes the same names are searched again, and the two Outcomes are compared. Kept
 * members are forgotten before every look-up, since a kept copy would answer in place of the
 * archive.
 */
#include "archive/zoo_index.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "archive/kept_members.h"
#include "archive/zoo.h"
#include "archive_fixture.h"
#include "text_capture.h"

namespace {

using archive_test::Bytes;
using archive_test::TempDir;

constexpr size_t kFirstEntry = kZooHeaderSize;

struct Outcome {
  int16_t status;
  std::string message;
  Bytes bytes;
  bool operator==(const Outcome&) const = default;
};

// Bytes are taken from the buffers just when the status is kZooOk; otherwise they stay empty, so
// leftovers of an earlier extraction cannot make two equal failures differ.
Outcome Extract(const std::string& archive, const char* member) {
  ForgetKeptMembers();
  ClearCapturedText();
  int16_t status = ZooExtract(archive.c_str(), member);
  return {status, CapturedText(), status == kZooOk ? archive_test::Extracted() : Bytes()};
}

// Follows n next links from the first entry: n = 0 gives kFirstEntry, n = 2 reads the links of
// entries 0 and 1. Offsets are not checked against the file size, so the links on the way must
// still be intact.
size_t EntryAt(const std::string& archive, int n) {
  size_t at = kFirstEntry;
  Bytes b = archive_test::ReadFile(archive);
  while (n-- > 0) at = ZooGet32(b.data() + at + kZooEntryNext);
  return at;
}

void Patch32(const std::string& archive, size_t at, uint32_t v) {
  Bytes b(4);
  archive_test::Put32(b, 0, v);
  archive_test::Patch(archive, at, b);
}

struct Case {
  const char* name;
  std::function<void(const std::string& archive)> damage;
  std::vector<const char*> members;    // looked up in turn
  // Runs parallel to members, so both lists need the same length.
  std::vector<int16_t> settledStatus;  // of each, once the archive is settled
};

// Every look-up in a settled archive, which goes through the directory's index, ends as the
// walk of a fresh archive does: status, messages and bytes, for duplicate names, wildcards,
// case, versions and damaged directories.
TEST(ZooIndexTest, SettledArchiveAnswersAsTheWalk) {
  archive_test::EnsureWorkBuffers();
  // Overwrites just the characters of the name, without a terminator. That suffices here because
  // the old and new names are both five characters long.
  auto rename = [](int n, const char* to) {
    return [n, to](const std::string& z) {
      archive_test::Patch(z, EntryAt(z, n) + kZooEntryName, archive_test::ToBytes(to));
    };
  };
  // In the first case c.txt becomes a second a.txt, so c.txt is no longer found and a.txt must
  // give the first entry's bytes. With the second entry's link broken, a.txt and b.txt are still
  // found before the break, while c.txt and z.txt run into it and end as kZooUnusable.
  const Case cases[] = {
      {"duplicate names: the first in the directory",
       rename(2, "a.txt"),
       {"a.txt", "b.txt", "c.txt", "A.TXT", "?.txt", "c*", "*"},
       {kZooOk, kZooOk, kZooNotFound, kZooNotFound, kZooOk, kZooNotFound, kZooOk}},
      {"higher version first, a later entry of the name",
       [&](const std::string& z) {
         // The first a.txt now asks for version 2.0, so the look-up has to pass over it and take
         // the third entry, renamed to a.txt.
         archive_test::Patch(z, kFirstEntry + kZooEntryMajor, {2, 0});
         rename(2, "a.txt")(z);
       },
       {"a.txt", "a*", "b.txt"},
       {kZooOk, kZooOk, kZooOk}},
      {"chain leaving the file after the second entry",
       [](const std::string& z) { Patch32(z, EntryAt(z, 1) + kZooEntryNext, 0x7FFFFF00); },
       {"a.txt", "b.txt", "c.txt", "z.txt", "*"},
       {kZooOk, kZooOk, kZooUnusable, kZooUnusable, kZooOk}},
      {"chain that loops",
       [](const std::string& z) { Patch32(z, EntryAt(z, 2) + kZooEntryNext, kFirstEntry); },
       {"c.txt", "z.txt"},
       {kZooOk, kZooUnusable}},
      {"header cut short",
       [](const std::string& z) { std::filesystem::resize_file(z, 20); },
       {"a.txt"},
       {kZooUnusable}},
  };
  TempDir dir;
  std::vector<std::vector<Outcome>> walked;
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::string archive = dir / (std::to_string(i) + ".zoo");
    archive_test::MakeArchive(archive, {{"a.txt", archive_test::SampleText(3000, 1)},
                                        {"b.txt", archive_test::ToBytes("bravo\n")},
                                        {"c.txt", archive_test::SampleText(500, 2)}});
    cases[i].damage(archive);
    walked.emplace_back();
    for (const char* m : cases[i].members) walked.back().push_back(Extract(archive, m));
  }
  // One pause serves all the archives, as the last write to them is behind us. Writing to one
  // after this point would make it fresh again.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  ForgetZooIndexes();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    std::string archive = dir / (std::to_string(i) + ".zoo");
    for (size_t k = 0; k < cases[i].members.size(); ++k) {
      SCOPED_TRACE(cases[i].members[k]);
      Outcome settled = Extract(archive, cases[i].members[k]);
      // The expected status is pinned as well, so index and walk cannot pass by being wrong in the
      // same way.
      EXPECT_EQ(settled.status, cases[i].settledStatus[k]);
      EXPECT_EQ(settled, walked[i][k]) << settled.message << " / " << walked[i][k].message;
    }
  }
  ForgetKeptMembers();
  ForgetZooIndexes();
}

// Many members of one settled archive, each found by its name with its own bytes.
TEST(ZooIndexTest, EveryMemberOfALargeArchive) {
  archive_test::EnsureWorkBuffers();
  TempDir dir;
  std::vector<archive_test::Member> members;
  // Sizes run from 50 to 349 bytes, a different one for every member, so an index that returned a
  // neighbouring entry would fail the comparison of bytes.
  for (int i = 0; i < 300; ++i)
    members.push_back({"m" + std::to_string(i) + ".mac",
                       archive_test::SampleText(50 + i, static_cast<uint32_t>(i))});
  archive_test::MakeArchive(dir / "t.zoo", members);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  ForgetZooIndexes();
  for (const auto& m : members) {
    SCOPED_TRACE(m.name);
    EXPECT_EQ(Extract(dir / "t.zoo", m.name.c_str()), (Outcome{kZooOk, "", m.bytes}));
  }
  // The last member is m299.mac, so this name is one past the end.
  EXPECT_EQ(Extract(dir / "t.zoo", "m300.mac").status, kZooNotFound);
  ForgetKeptMembers();
  ForgetZooIndexes();
}

}  // namespace
