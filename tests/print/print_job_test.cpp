/*
 * Runs whole print jobs through PrintWithOptions and checks the bytes that reach a disk file or
 * port, the job's result and the alerts raised. A test sets the four print options with Choose
 * and, for a disk job, the path in outputName, runs the job, then reads the result back from the
 * temporary directory mapped as drive C:. AlertLog stands in for the user: it records each message
 * and answers Cancel once its queue is empty. Install clears both messages and answers, so a test
 * must queue its answers after that call.
 */
#include "print/print_job.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/bios/printer.h"
#include "platform/bios/serial.h"
#include "print/output_name.h"
#include "print_job_fixture.h"
#include "support/file_limit.h"
#include "support/unprivileged.h"

namespace {

// Counts the entries of /proc/self/fd. The directory being read holds a descriptor of its own,
// which is counted too, so only the comparison of two results means anything.
size_t OpenDescriptors() {
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

class PrintJobTest : public PrintTest {
 protected:
  void TearDown() override {
    // Ports 0 to 3 of both kinds are reset so that no mapping to a file in this test's tree
    // carries over into the next test.
    for (int port = 0; port < 4; ++port) {
      MapPrinterPort(port, "");
      MapSerialPort(port, "");
    }
    PrintTest::TearDown();
  }

  // Writes straight into the option table, without the dialog. The values stay until the next call
  // or reset, so later jobs in the same test may rely on them.
  static void Choose(int16_t format, int16_t graphics, int16_t text, int16_t dest) {
    Option("FORMAT").value = format;
    Option("SELECT").value = graphics;
    Option("TEXT").value = text;
    Option("DEST").value = dest;
  }

  // The credit lines after margin blanks; a port gets explicit carriage returns, a file gets
  // CR LF from text mode.
  static std::string Credits(int margin, bool port) {
    std::string blanks(static_cast<size_t>(margin), ' ');
    // Only the first line break depends on the destination: a bare LF on a port, CR LF in a file.
    // The breaks after the two credit lines are CR LF in both.
    return std::string(port ? "\n" : "\r\n") + blanks + creditLine + "\r\n" + blanks + addressLine +
           "\r\n";
  }
};

TEST_F(PrintJobTest, WhatEachFormatWrites) {
  const std::string pcl = "\x1b&l6D\x1b&k0S";
  struct Case {
    const char* name;
    int16_t format, graphics, text, dest;
    // The dot matrix start is written as two literals because a hex escape takes in every hex
    // digit after it: the 2 would otherwise become part of \x1b.
    std::string start;  // the drivers and the text printer write between these
    std::string end;
  } cases[] = {
      {"LaserJet picture", kFormatHp300, kGraf, kNoText, kDestDisk, pcl, "\f"},
      {"LaserJet picture and text", kFormatHp300, kGraf, kAllText, kDestDisk, pcl,
       Credits(10, false) + "\f"},
      {"dot matrix picture on LPT1", kFormatIbm, kGraf, kNoText, kDestLpt1,
       "\x1b"
       "2\x18",
       "\f"},
      {"ThinkJet starts the text on a new page", kFormatThinkJet, kGraf, kTextItemBase, kDestDisk,
       pcl, "\f" + Credits(10, false) + "\f"},
      {"ASCII text on disk", kFormatNone, kNoGraf, kAllText, kDestDisk, "",
       Credits(7, false) + "\f"},
      {"ASCII text on COM1", kFormatNone, kNoGraf, kAllText, kDestCom1, "",
       Credits(7, true) + "\f"},
      {"ASCII picture prints nothing", kFormatNone, kGraf, kNoText, kDestDisk, "", "\f"},
      {"word processor: no credits, no form feed", kFormatWproc, kNoGraf, kAllText, kDestDisk, "",
       ""},
      {"TIFF: no form feed", kFormatTif, kGraf, kNoText, kDestDisk, "", ""},
  };
  MapPrinterPort(0, tree_.Path("lpt1.prn"));
  MapSerialPort(0, tree_.Path("com1.prn"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Jobs append to a port's file, so without the removal the start check would see the bytes of
    // an earlier case.
    std::filesystem::remove(tree_.Path("lpt1.prn"));
    std::filesystem::remove(tree_.Path("com1.prn"));
    snprintf(outputName, sizeof outputName, "C:\\NONAME.OUT");
    Choose(c.format, c.graphics, c.text, c.dest);
    EXPECT_EQ(PrintWithOptions(), 0);
    const char* file =
        c.dest == kDestDisk ? "NONAME.OUT" : (c.dest == kDestLpt1 ? "lpt1.prn" : "com1.prn");
    std::string out = tree_.Read(file);
    EXPECT_EQ(out.substr(0, c.start.size()), c.start);
    // Must come before the next check: with output shorter than the expected end, the unsigned
    // subtraction would wrap and substr would throw. The sum also keeps start and end from being
    // matched by the same bytes.
    ASSERT_GE(out.size(), c.start.size() + c.end.size());
    EXPECT_EQ(out.substr(out.size() - c.end.size()), c.end);
  }
  // The log is not cleared between cases, so this covers all of them.
  EXPECT_TRUE(AlertLog::messages.empty());
}

TEST_F(PrintJobTest, PortFileReceivesEachJobAppended) {
  MapPrinterPort(1, tree_.Path("lpt2.prn"));
  // Destination 12 is the second printer port, mapped above with index 1 because ports count from
  // 0.
  Choose(kFormatIbm, kGraf, kNoText, 12);
  ASSERT_EQ(PrintWithOptions(), 0);
  std::string one = tree_.Read("lpt2.prn");
  ASSERT_EQ(PrintWithOptions(), 0);
  EXPECT_EQ(tree_.Read("lpt2.prn"), one + one);
}

TEST_F(PrintJobTest, FailuresCloseWhatWasOpened) {
  // Taken before the first job, as the level that every failure below must return to.
  size_t before = OpenDescriptors();

  // A disk that fills up: the job says so, and the file keeps the version it had.
  tree_.Write("MAP.HPL", "old");
  snprintf(outputName, sizeof outputName, "C:\\MAP.HPL");
  Choose(kFormatHp300, kGraf, kNoText, kDestDisk);
  // The job is stopped part-way by the limit of 20000. Expectations that fail in the child are not
  // seen by the parent, so the child returns 1 for them and the parent compares that with 0.
  EXPECT_EQ(InChildWithFileLimit(20000,
                                 [&] {
                                   // A job that breaks off while writing, or that the user
                                   // cancels, gives 1; one whose file cannot be opened gives -1,
                                   // as in the cases below.
                                   EXPECT_EQ(PrintWithOptions(), 1);
                                   EXPECT_EQ(
                                       AlertLog::messages,
                                       std::vector<std::string>{"C:\\MAP.HPL: File too large"});
                                   EXPECT_EQ(OpenDescriptors(), before);
                                   return HasFailure() ? 1 : 0;
                                 }),
            0);
  EXPECT_EQ(tree_.Read("MAP.HPL"), "old");
  // A single entry means that the unfinished output left no second file beside MAP.HPL.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree_.Root()), {}), 1);

  // A device or a FIFO is no file to print to (a FIFO without a reader would block the open).
  ASSERT_EQ(mkfifo(tree_.Path("FIFO").c_str(), 0600), 0);
  // The LaserJet-to-disk options chosen above still hold for both names.
  for (const char* name : {"/dev/full", "C:\\FIFO"}) {
    SCOPED_TRACE(name);
    AlertLog::Install();
    snprintf(outputName, sizeof outputName, "%s", name);
    EXPECT_EQ(PrintWithOptions(), -1);
    EXPECT_EQ(AlertLog::messages,
              std::vector<std::string>{name + std::string(": Permission denied")});
    EXPECT_EQ(OpenDescriptors(), before);
  }

  AlertLog::Install();
  // A port that is not ready, and the user cancels.
  MapPrinterPort(0, tree_.Path("none/lpt1.prn"));
  // The port's file lies in a directory that does not exist, so it cannot be opened. No answer is
  // queued, so the first alert gets Cancel and its message appears once.
  Choose(kFormatIbm, kGraf, kAllText, kDestLpt1);
  EXPECT_EQ(PrintWithOptions(), 1);
  EXPECT_EQ(AlertLog::messages, std::vector<std::string>{"LPT1 not ready; device timeout"});
  EXPECT_EQ(OpenDescriptors(), before);

  // A file that cannot be created.
  AlertLog::Install();
  snprintf(outputName, sizeof outputName, "C:\\NODIR\\X.HPL");
  Choose(kFormatHp300, kGraf, kNoText, kDestDisk);
  EXPECT_EQ(PrintWithOptions(), -1);
  EXPECT_EQ(AlertLog::messages,
            std::vector<std::string>{"C:\\NODIR\\X.HPL: No such file or directory"});
  EXPECT_EQ(OpenDescriptors(), before);
}

TEST_F(PrintJobTest, RestrictedDrivesKeepTheFileInside) {
  AllowDrives("C");
  // The drive letter is allowed, but the path climbs from the root of C: to its parent directory,
  // so the letter alone must not decide.
  snprintf(outputName, sizeof outputName, "C:\\..\\ESCAPED.HPL");
  Choose(kFormatHp300, kGraf, kNoText, kDestDisk);
  EXPECT_EQ(PrintWithOptions(), -1);
  EXPECT_EQ(AlertLog::messages, std::vector<std::string>{"C:\\..\\ESCAPED.HPL: Permission denied"});
  EXPECT_FALSE(
      std::filesystem::exists(std::filesystem::path(tree_.Root()).parent_path() / "ESCAPED.HPL"));
}

// Symbolic links are followed: a file made through one must still lie in an allowed drive's
// folder.
TEST_F(PrintJobTest, RestrictedDrivesFollowSymbolicLinks) {
  namespace fs = std::filesystem;
  // This tree is mapped to no drive, so nothing may be written here whatever drives are allowed.
  TempTree outside;
  TempTree driveD;
  tree_.MakeDir("in");
  fs::create_directory_symlink(outside.Root(), tree_.Path("LINK"));
  fs::create_directory_symlink(tree_.Path("in"), tree_.Path("INLINK"));
  fs::create_directory_symlink(driveD.Root(), tree_.Path("DLINK"));
  fs::create_directory_symlink(outside.Root(), driveD.Path("OUT"));
  // The target does not exist, so an open that simply followed the link would create it outside.
  fs::create_symlink(outside.Path("TARGET.HPL"), tree_.Path("DANGLE.HPL"));
  outside.Write("FILE.HPL", "kept");
  fs::create_symlink(outside.Path("FILE.HPL"), tree_.Path("FILELINK.HPL"));
  DosMapDrive('D', driveD.Root());
  const struct Case {
    const char* name;
    const char* allowed;
    const char* output;
    bool written;
  } cases[] = {
      {"a folder link out", "C", "C:\\LINK\\Y.HPL", false},
      {"a file link out", "C", "C:\\FILELINK.HPL", false},
      {"a link to a file not there", "C", "C:\\DANGLE.HPL", false},
      {"a link out of another drive", "D", "D:\\OUT\\Y.HPL", false},
      {"a link to a drive not allowed", "C", "C:\\DLINK\\Y.HPL", false},
      {"a link that stays inside", "C", "C:\\INLINK\\Y.HPL", true},
      {"a link to another allowed drive", "CD", "C:\\DLINK\\Y.HPL", true},
  };
  // The same DLINK path is refused with only C allowed and written with C and D: what counts is
  // the drive where the link ends, not the one in the name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AlertLog::Install();
    AllowDrives(c.allowed);
    snprintf(outputName, sizeof outputName, "%s", c.output);
    Choose(kFormatHp300, kGraf, kNoText, kDestDisk);
    EXPECT_EQ(PrintWithOptions(), c.written ? 0 : -1);
    std::vector<std::string> refused{std::string(c.output) + ": Permission denied"};
    EXPECT_EQ(AlertLog::messages, c.written ? std::vector<std::string>{} : refused);
  }
  // The refused job must not even have truncated the existing file behind FILELINK.HPL.
  EXPECT_EQ(outside.Read("FILE.HPL"), "kept");
  EXPECT_FALSE(fs::exists(outside.Path("Y.HPL")));
  EXPECT_FALSE(fs::exists(outside.Path("TARGET.HPL")));
  EXPECT_TRUE(fs::exists(tree_.Path("in/Y.HPL")));
  EXPECT_TRUE(fs::exists(driveD.Path("Y.HPL")));
}

TEST_F(PrintJobTest, FloppyDrivesAreProbedBeforeTheFileIsCreated) {
  tree_.MakeDir("ro");
  tree_.MakeDir("rw");
  // Lets a user other than the owner reach the directories below the root.
  chmod(tree_.Root().c_str(), 0755);
  chmod(tree_.Path("ro").c_str(), 0555);
  chmod(tree_.Path("rw").c_str(), 0777);
  struct Case {
    const char* name;
    const char* dir;  // A:'s directory, or null when A: is not there
    const char* output;
    int16_t result;
    const char* message;  // asked twice: Retry, then Cancel
  } cases[] = {
      {"no drive", nullptr, "A:\\MAP.HPL", -1, "Drive A: not ready; no response"},
      {"missing directory", "missing", "A:\\MAP.HPL", -1, "Drive A: not ready; no response"},
      {"write protected", "ro", "A:\\MAP.HPL", -1, "Drive A: write protected"},
      {"writable", "rw", "A:\\MAP.HPL", 0, nullptr},
      {"a lower-case drive is not probed", nullptr, "a:\\MAP.HPL", -1, nullptr},
  };
  // Mode bits do not hold back root, so the write-protected case needs an ordinary user. The
  // directories and their modes are set up before this.
  Unprivileged user;
  ASSERT_TRUE(user.ok());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AlertLog::Install();
    // The Retry brings the alert up a second time; the queue is then empty, which gives Cancel and
    // ends the job. Hence two equal messages.
    AlertLog::answers = {kAlertRetry};
    DosMapDrive('A', c.dir ? tree_.Path(c.dir) : "");
    snprintf(outputName, sizeof outputName, "%s", c.output);
    Choose(kFormatHp300, kGraf, kNoText, kDestDisk);
    EXPECT_EQ(PrintWithOptions(), c.result);
    if (c.message) {
      EXPECT_EQ(AlertLog::messages, (std::vector<std::string>{c.message, c.message}));
    } else if (c.result == 0) {
      EXPECT_TRUE(AlertLog::messages.empty());
    } else {
      // One message, despite the queued Retry, shows that the failure came from opening the file
      // and not from the probe. Only its beginning is compared, which leaves the system's error
      // text open.
      ASSERT_EQ(AlertLog::messages.size(), 1u);
      EXPECT_EQ(AlertLog::messages[0].rfind("a:\\MAP.HPL: ", 0), 0u);
    }
  }
  EXPECT_EQ(tree_.Read("rw/MAP.HPL").substr(0, 5), "\x1b&l6D");
}

TEST_F(PrintJobTest, DiskStatusMessages) {
  // Drives count from 0, so 1 is B:. A status without a text of its own is shown in hex, as 0x42
  // is.
  const struct {
    int16_t drive;
    uint8_t status;
    const char* message;
  } cases[] = {
      {0, 0x03, "Drive A: write protected"},
      {1, 0x80, "Drive B: not ready; no response"},
      {0, 0x11, "Drive A: correctable CRC/ECC error of read"},
      {1, 0xFF, "Drive B: sense operation failed"},
      {1, 0x42, "Drive B: unknown error 0x42"},
  };
  for (const auto& c : cases) {
    char message[64];
    DiskStatusMessage(c.drive, c.status, message, sizeof message);
    EXPECT_STREQ(message, c.message);
  }
}

}  // namespace
