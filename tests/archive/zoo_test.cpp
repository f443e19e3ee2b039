/*
 * Tests ZooExtract from end to end. Most archives are made by atlas16-zoo, then patched or cut at
 * offsets computed from the entry layout, and one comes from the shared test data. Results are
 * read from shared state: the returned status, the captured messages, the two work buffers with
 * their counts, and the CRC in extractOutput. The buffers must therefore be set up before an
 * extraction, and the captured text cleared before its messages are compared.
 */
#include "archive/zoo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "archive/crc16.h"
#include "archive/extract_buffers.h"
#include "archive/lzd.h"
#include "archive/zoo_format.h"
#include "archive_fixture.h"
#include "platform/dos/errors.h"
#include "support/outside.h"
#include "text_capture.h"

namespace {

using archive_test::Bytes;
using archive_test::TempDir;

// Our packer puts the first entry right after the header; each entry is followed by the
// 5-byte data leader and the data.
constexpr size_t kFirstEntry = kZooHeaderSize;

// Reads a field straight from the file at entry + field, with no bounds check, so the entry must
// lie wholly inside the archive.
uint32_t EntryField32(const std::string& archive, size_t entry, int field) {
  Bytes b = archive_test::ReadFile(archive);
  return ZooGet32(b.data() + entry + field);
}

class ZooExtractTest : public ::testing::Test {
 protected:
  // Captured text builds up until it is cleared, so messages from an earlier test would otherwise
  // show up in this one's comparisons.
  void SetUp() override {
    archive_test::EnsureWorkBuffers();
    ClearCapturedText();
  }
};

// T.TXT is not found although t.txt is there, so names match by case. Each successful pattern must
// give the bytes 42, so this check does not tell which entry a wildcard chose.
TEST_F(ZooExtractTest, ReadsAnArchiveFromElsewhere) {
  std::string archive = SharedTestData() + "/zoo210-stored.zoo";
  NEED_FROM_OUTSIDE(std::filesystem::exists(archive), "no shared test data at " << archive);
  struct Case {
    const char* pattern;
    int16_t status;
  } cases[] = {{"t.txt", kZooOk},  {"t2.txt", kZooOk},      {"*", kZooOk},
               {"t?.txt", kZooOk}, {"T.TXT", kZooNotFound}, {"t3.txt", kZooNotFound}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(ZooExtract(archive.c_str(), c.pattern), c.status);
    if (c.status == kZooOk) {
      EXPECT_EQ(archive_test::Extracted(), archive_test::ToBytes("42"));
    }
  }
  // The two failed look-ups count here too: a name that is not found leaves no message.
  EXPECT_EQ(CapturedText(), "");
}

TEST_F(ZooExtractTest, RoundTripThroughThePacker) {
  TempDir dir;
  // Covers an empty member and a single byte, then 40000 bytes, which spill into the second
  // buffer, and 70000, which exceed what both buffers hold together.
  const size_t sizes[] = {0, 1, 1019, 2048, 40000, 70000};
  for (bool store : {true, false}) {
    std::vector<archive_test::Member> members;
    for (size_t n : sizes)
      members.push_back({"m" + std::to_string(n), archive_test::SampleText(n, uint32_t(n))});
    std::string archive = dir / (store ? "stored.zoo" : "packed.zoo");
    archive_test::MakeArchive(archive, members, store);
    for (const archive_test::Member& m : members) {
      SCOPED_TRACE(m.name + (store ? " stored" : " packed"));
      ASSERT_EQ(ZooExtract(archive.c_str(), m.name.c_str()), kZooOk) << CapturedText();
      // Only 65,400 bytes are kept; the CRC covers them all.
      size_t kept = std::min<size_t>(m.bytes.size(), kWorkBufCSize + kWorkBufASize);
      // The first buffer is filled before the second is used. For 70000 bytes the first is full,
      // the second takes the rest up to 65,400, and the last 4,600 are dropped.
      EXPECT_EQ(extractCountC, std::min<size_t>(kept, kWorkBufCSize));
      EXPECT_EQ(archive_test::Extracted(), Bytes(m.bytes.begin(), m.bytes.begin() + kept));
      EXPECT_EQ(extractOutput.crc, Crc16Update(0, m.bytes.data(), m.bytes.size()));
    }
  }
}

// Just the first 65,400 of 3,050,000 bytes can be compared, and those are all random data. The
// rest is covered by the status, since a CRC mismatch would give kZooFailed instead of kZooOk.
TEST_F(ZooExtractTest, LargePackedMemberIsCheckedWhole) {
  // Far more input than the decoder reads at a time, more output than its window, and long
  // runs whose strings were written long before they are used again.
  TempDir dir;
  Bytes big = archive_test::RandomBytes(150000);
  Bytes text = archive_test::SampleText(900000, 5);
  big.insert(big.end(), text.begin(), text.end());
  big.insert(big.end(), 2000000, 0x00);
  archive_test::MakeArchive(dir / "big.zoo", {{"big.dat", big}});
  EXPECT_EQ(ZooExtract((dir / "big.zoo").c_str(), "big.dat"), kZooOk) << CapturedText();
  EXPECT_EQ(archive_test::Extracted(), Bytes(big.begin(), big.begin() + 65400));
}

// An archive of two members, a.txt and b.txt, changed by `damage`.
struct FailureCase {
  const char* name;
  // Passed inverted as MakeArchive's store argument: false gives a stored archive.
  bool packed;
  std::function<void(const std::string& archive)> damage;
  const char* member;
  int16_t status;
  const char* message;
  const char* extracted;  // checked when not null
};

TEST_F(ZooExtractTest, FailuresAndTheirMessages) {
  const Bytes a = archive_test::SampleText(3000, 1);
  const Bytes b = archive_test::ToBytes("bravo\n");
  // Finds the second entry through the first one's next link, so it has to run before that link is
  // overwritten.
  auto second = [](const std::string& z) { return EntryField32(z, kFirstEntry, kZooEntryNext); };
  auto patch32 = [](const std::string& z, size_t at, uint32_t v) {
    Bytes b4(4);
    archive_test::Put32(b4, 0, v);
    archive_test::Patch(z, at, b4);
  };
  auto truncate = [](const std::string& z, size_t size) { std::filesystem::resize_file(z, size); };

  // In the looping chain the search for c.txt goes from a.txt to b.txt and back to a.txt, and must
  // stop with kZooUnusable instead of circling. The link leading outside the file is tested with
  // b.txt, because a.txt would match before the link is followed. Cutting at the entry size + 5 +
  // 100 leaves the entry, the data leader and 100 bytes of data.
  const FailureCase cases[] = {
      {"entry with a wrong tag", false,
       [](const std::string& z) { archive_test::Patch(z, kFirstEntry, {0x00}); }, "a.txt",
       kZooUnusable, "FATAL:  Bad entry in archive\n", nullptr},
      {"header cut short", false, [&](const std::string& z) { truncate(z, 20); }, "a.txt",
       kZooUnusable, "FATAL:  Bad entry in archive\n", nullptr},
      {"chain that loops", false,
       [&](const std::string& z) { patch32(z, second(z) + kZooEntryNext, kFirstEntry); }, "c.txt",
       kZooUnusable, "FATAL:  Bad entry in archive\n", nullptr},
      {"chain pointing outside the file", false,
       [&](const std::string& z) { patch32(z, kFirstEntry + kZooEntryNext, 0x7FFFFF00); }, "b.txt",
       kZooUnusable, "FATAL:  Bad entry in archive\n", nullptr},
      {"first entry ends the chain", false,
       [&](const std::string& z) { patch32(z, kFirstEntry + kZooEntryNext, 0); }, "*", kZooNotFound,
       "", nullptr},
      {"member not there", false, [](const std::string&) {}, "c.txt", kZooNotFound, "", nullptr},
      {"higher version needed, a later entry of that name is used", false,
       [&](const std::string& z) {
         // The two bytes are the major and minor version. The skipped entry still leaves its
         // message even though the second entry, renamed to a.txt, then gives kZooOk and its own
         // bytes.
         archive_test::Patch(z, kFirstEntry + kZooEntryMajor, {2, 0});
         archive_test::Patch(z, second(z) + kZooEntryName, archive_test::ToBytes("a.txt"));
       },
       "a.txt", kZooOk, "ERROR:  A higher version of Diz is needed to extract a.txt\n", "bravo\n"},
      {"version 1.1 needed", false,
       [](const std::string& z) {
         // With no other a.txt to fall back on, the search ends as kZooNotFound after the message.
         // The unknown packing method below prints the same text but returns kZooBadMethod, so the
         // status is what tells them apart.
         archive_test::Patch(z, kFirstEntry + kZooEntryMajor, {1, 1});
       },
       "a.txt", kZooNotFound, "ERROR:  A higher version of Diz is needed to extract a.txt\n",
       nullptr},
      {"unknown packing method", false,
       [](const std::string& z) { archive_test::Patch(z, kFirstEntry + kZooEntryMethod, {2}); },
       "a.txt", kZooBadMethod, "ERROR:  A higher version of Diz is needed to extract a.txt\n",
       nullptr},
      {"stored data shorter than its size", false,
       [&](const std::string& z) { patch32(z, kFirstEntry + kZooEntrySizeNow, 0xFFFFFF00); },
       "a.txt", kZooShortData, "ERROR:  I/O error writing a.txt\n", nullptr},
      {"stored data cut off", false,
       [&](const std::string& z) { truncate(z, kFirstEntry + kZooEntrySize + 5 + 100); }, "a.txt",
       kZooShortData, "ERROR:  I/O error writing a.txt\n", nullptr},
      {"data position outside the file", true,
       [&](const std::string& z) { patch32(z, kFirstEntry + kZooEntryOffset, 0x7FFFFFF0); },
       "a.txt", kZooShortData, "ERROR:  I/O error writing a.txt\n", nullptr},
      {"packed data cut off", true,
       [&](const std::string& z) { truncate(z, kFirstEntry + kZooEntrySize + 5 + 100); }, "a.txt",
       kZooShortData, "ERROR:  I/O error writing a.txt\n", nullptr},
      {"bad CRC", false,
       [](const std::string& z) {
         // Replaces the entry's stored CRC and leaves the data alone, so the mismatch shows up
         // once the member has been read.
         archive_test::Patch(z, kFirstEntry + kZooEntryCrc, {0x12, 0x34});
       },
       "a.txt", kZooFailed, "a.txt: <--WARNING:  Bad CRC.\n", nullptr},
  };
  // Every case gets a new directory and archive, so no damage carries over to the next.
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::string archive = dir / "t.zoo";
    archive_test::MakeArchive(archive, {{"a.txt", a}, {"b.txt", b}}, !c.packed);
    c.damage(archive);
    // Without this, the exact comparison below would also see the messages of the cases before.
    ClearCapturedText();
    EXPECT_EQ(ZooExtract(archive.c_str(), c.member), c.status);
    EXPECT_EQ(CapturedText(), c.message);
    if (c.extracted) {
      EXPECT_EQ(archive_test::Extracted(), archive_test::ToBytes(c.extracted));
    }
  }
}

// A CRC mismatch is reported after the data is out, so the buffers still hold the whole member in
// spite of kZooFailed. The archive is packed here, while the bad CRC case in the table is stored.
TEST_F(ZooExtractTest, BadCrcKeepsTheBytes) {
  TempDir dir;
  const Bytes a = archive_test::SampleText(3000, 1);
  archive_test::MakeArchive(dir / "t.zoo", {{"a.txt", a}});
  archive_test::Patch(dir / "t.zoo", kFirstEntry + kZooEntryCrc, {0x12, 0x34});
  EXPECT_EQ(ZooExtract((dir / "t.zoo").c_str(), "a.txt"), kZooFailed);
  EXPECT_EQ(archive_test::Extracted(), a);
}

TEST_F(ZooExtractTest, DamagedArchivesGiveAStatus) {
  // Random bytes of a packed archive changed, 400 times: every extraction ends with one of
  // the statuses, within the buffers (the sanitizer build checks that).
  TempDir dir;
  std::string archive = dir / "t.zoo";
  archive_test::MakeArchive(archive, {{"a.txt", archive_test::SampleText(5000, 3)},
                                      {"b.txt", archive_test::SampleText(40000, 4)}});
  const Bytes good = archive_test::ReadFile(archive);
  uint32_t seed = 99;
  // Gives a value from 0 to n - 1 and advances the shared seed; n must not be zero. The fixed
  // starting seed repeats the same damage in every run, so a failing round can be reproduced.
  auto random = [&](uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  for (int round = 0; round < 400; ++round) {
    Bytes bad = good;
    // Changes 1 to 8 bytes. A position may come up twice, or a byte may receive the value it
    // already had, so kZooOk is a valid result too.
    for (int i = 0, n = 1 + random(8); i < n; ++i)
      bad[random(static_cast<uint32_t>(bad.size()))] = static_cast<uint8_t>(random(256));
    // Every fourth round also cuts the file, possibly down to nothing. The next round starts again
    // from the good copy, so the size passed to random stays above zero.
    if (round % 4 == 0) bad.resize(random(static_cast<uint32_t>(bad.size())));
    archive_test::WriteFile(archive, bad);
    int16_t status = ZooExtract(archive.c_str(), round % 2 ? "b.txt" : "a.txt");
    EXPECT_TRUE(status == kZooOk || status == kZooFailed || status == kZooUnusable ||
                status == kZooShortData || status == kZooBadMethod || status == kZooNotFound)
        << status;
    EXPECT_LE(extractCountC, kWorkBufCSize);
  }
}

TEST_F(ZooExtractTest, ArchiveThatCannotBeOpened) {
  TempDir dir;
  std::string missing = dir / "none.zoo";
  EXPECT_EQ(ZooExtract(missing.c_str(), "a.txt"), kZooUnusable);
  EXPECT_EQ(CapturedText(), "FATAL:  Could not open " + missing + "\n");
  ClearCapturedText();
  // With no member name, the same missing archive gives kZooNotFound and no message, instead of
  // the fatal error above.
  EXPECT_EQ(ZooExtract(missing.c_str(), nullptr), kZooNotFound);
  EXPECT_EQ(CapturedText(), "");
}

// The member is packed because a stored one would not need the dictionary.
TEST_F(ZooExtractTest, NoMemoryForTheDictionary) {
  TempDir dir;
  archive_test::MakeArchive(dir / "t.zoo", {{"a.txt", archive_test::SampleText(100)}});
  // A decoder left ready by an earlier extraction would not have to allocate, and the forced
  // failure would not be met.
  LzdReset();
  DosFailAllocation(1);
  EXPECT_EQ(ZooExtract((dir / "t.zoo").c_str(), "a.txt"), kZooFailed);
  // The forced failure is global state and has to be lifted before other tests allocate.
  DosFailAllocation(0);
  EXPECT_EQ(CapturedText(), "FATAL:  Ran out of memory\n");
}

}  // namespace
