/*
 * Runs the DOS stream functions against real files in a temporary tree. A typical test puts raw
 * bytes on disk with the tree, moves data through a stream opened by DosFopen or DosFreplace,
 * closes it, and compares the bytes then on disk with a literal. Text mode changes line ends on
 * the way, so what a stream returns and what the file holds are stated separately. Failed calls
 * give nullptr or -1 and leave their code in the shared dosErrno, which is why it is checked right
 * after the call concerned.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/errors.h"
#include "platform/dos/file.h"
#include "platform/dos/stream.h"
#include "platform/dos/temp_tree.h"
#include "support/unprivileged.h"

namespace {

// Stops at the first negative result, so a read error looks the same as the end here; callers that
// care ask DosFeof and DosFerror afterwards.
std::string ReadAll(DosStream* s) {
  std::string text;
  for (int c; (c = DosFgetc(s)) >= 0;) text += static_cast<char>(c);
  return text;
}

// A CR is dropped only when an LF follows it directly, and Ctrl-Z ends the text wherever it
// stands. In "a\rb\r\r\n" the first two CRs stay and the third goes with its LF, which leaves
// "a\rb\r\n".
TEST(DosStream, TextReading) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"crlf", "one\r\ntwo\r\n", "one\ntwo\n"},
      {"bare lf", "one\ntwo\n", "one\ntwo\n"},
      {"lone cr stays", "a\rb\r\r\n", "a\rb\r\n"},
      {"cr at the end", "a\r", "a\r"},
      {"no final line end", "one\r\nlast", "one\nlast"},
      {"ctrl-z at the end", "one\r\n\x1a", "one\n"},
      {"ctrl-z in the middle", "one\x1atwo\r\n", "one"},
      {"cr before ctrl-z", "one\r\x1a\n", "one\r"},
  };
  TempTree tree;
  // Tiny buffers put a CR LF pair across two refills.
  for (size_t bufferSize : {1, 2, 4096}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", buffer " + std::to_string(bufferSize));
      tree.Write("T.TXT", c.bytes);
      DosStream* s = DosFopen(tree.Path("T.TXT").c_str(), "r");
      ASSERT_NE(s, nullptr);
      // Set before the first read so that the whole file passes through the small buffer. With
      // size 2, "one\r\n" is loaded as "on", "e\r", "\n…", so the CR has to be held until the next
      // refill shows what follows it.
      ASSERT_EQ(DosSetBufferSize(s, bufferSize), 0);
      EXPECT_EQ(ReadAll(s), c.text);
      // Ctrl-Z counts as the end too: for "one\x1atwo\r\n" this holds although five bytes are
      // still unread.
      EXPECT_TRUE(DosFeof(s));
      EXPECT_EQ(DosFgetc(s), -1);  // the end stays the end
      EXPECT_FALSE(DosFerror(s));
      DosFclose(s);

      // The same file in binary mode gives back all its bytes, CRs and Ctrl-Z included.
      s = DosFopen(tree.Path("T.TXT").c_str(), "rb");
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(ReadAll(s), c.bytes);
      DosFclose(s);
    }
  }
}

TEST(DosStream, FgetsSplitsLines) {
  TempTree tree;
  tree.Write("L.TXT", "first\r\nsecond line\r\nend");
  DosStream* s = DosFopen(tree.Path("L.TXT").c_str(), "rt");
  ASSERT_NE(s, nullptr);
  // Room for seven characters and the terminating zero. "second line\n" is therefore returned as
  // "second " and "line\n", while "first\n" fits with its CR already dropped. The last piece,
  // "end", comes without a line end, and the next call returns null.
  char buf[8];
  std::vector<std::string> lines;
  while (DosFgets(buf, sizeof buf, s)) lines.push_back(buf);
  EXPECT_EQ(lines, (std::vector<std::string>{"first\n", "second ", "line\n", "end"}));
  DosFclose(s);
}

// Text mode puts a CR before an LF without looking at what was written before it. The '\r' from
// DosFputc followed by "\n" from DosFwrite thus ends up as "\r\r\n", and plain "w" and "a" behave
// as text.
TEST(DosStream, Writing) {
  struct Case {
    const char* mode;
    std::string bytes;
  };
  const Case cases[] = {
      {"w", "old\r\na\r\nb\r\r\n"},      {"wt", "old\r\na\r\nb\r\r\n"}, {"wb", "old\na\nb\r\n"},
      {"a", "OLD\nold\r\na\r\nb\r\r\n"}, {"ab", "OLD\nold\na\nb\r\n"},
  };
  TempTree tree;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    tree.Write("OUT.TXT", "OLD\n");  // replaced by "w", kept by "a"
    DosStream* s = DosFopen(tree.Path("OUT.TXT").c_str(), c.mode);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(DosFputs("old\n", s), 0);
    // The result counts characters before translation: 'a', '\n' and 'b' make 3, although text
    // mode puts four bytes in the file.
    EXPECT_EQ(DosFprintf(s, "%s\n%c", "a", 'b'), 3);
    EXPECT_EQ(DosFputc('\r', s), '\r');
    EXPECT_EQ(DosFwrite("\n", 1, 1, s), 1u);
    EXPECT_EQ(DosFclose(s), 0);
    EXPECT_EQ(tree.Read("OUT.TXT"), c.bytes);
  }
}

TEST(DosStream, SwitchToTextModeWhileWriting) {
  TempTree tree;
  DosStream* s = DosFopen(tree.Path("P.PRN").c_str(), "wb");
  ASSERT_NE(s, nullptr);
  DosFputs("\x1b\n", s);
  // Flushed before the mode changes, so the first LF is already out and stays bare; only the LF
  // written after the switch gets a CR.
  DosFflush(s);
  DosSetStreamMode(s, StreamMode::Text);
  DosFputs("credit\n", s);
  DosFclose(s);
  EXPECT_EQ(tree.Read("P.PRN"), "\x1b\ncredit\r\n");
}

TEST(DosStream, SeekAndTellCountFileBytes) {
  TempTree tree;
  tree.Write("S.DAT", "ab\r\ncd\r\nef");
  DosStream* s = DosFopen(tree.Path("S.DAT").c_str(), "r+");
  ASSERT_NE(s, nullptr);
  char buf[16];
  ASSERT_NE(DosFgets(buf, sizeof buf, s), nullptr);
  // Three characters were returned for this line, but the position counts the CR as well.
  EXPECT_EQ(DosFtell(s), 4);
  // From 4 to 6, past "cd" and onto the CR. The next read takes CR and LF as one '\n' and stops at
  // 8, so 'X' replaces the 'e' there and the length stays 10.
  EXPECT_EQ(DosFseek(s, 2, kSeekCur), 0);
  EXPECT_EQ(DosFgetc(s), '\n');
  // Writing after reading goes where reading stopped.
  EXPECT_EQ(DosFputc('X', s), 'X');
  EXPECT_EQ(DosFseek(s, 0, kSeekEnd), 0);
  EXPECT_EQ(DosFtell(s), 10);
  DosFclose(s);
  EXPECT_EQ(tree.Read("S.DAT"), "ab\r\ncd\r\nXf");
}

TEST(DosStream, Failures) {
  TempTree tree;
  EXPECT_EQ(DosFopen(tree.Path("missing").c_str(), "r"), nullptr);
  EXPECT_EQ(dosErrno, kENoFile);
  EXPECT_EQ(DosFopen(tree.Path("no/dir/x").c_str(), "w"), nullptr);
  EXPECT_EQ(dosErrno, kENoFile);
  EXPECT_EQ(DosFopen(tree.Path("x").c_str(), "q"), nullptr);
  EXPECT_EQ(dosErrno, kEInvalidArgument);

  DosFailAllocation(1);
  EXPECT_EQ(DosFopen(tree.Path("x").c_str(), "w"), nullptr);
  EXPECT_EQ(dosErrno, kENoMemory);

  // The forced failure is used up by one open: the same call now succeeds.
  DosStream* s = DosFopen(tree.Path("x").c_str(), "w");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(DosFgetc(s), -1);  // not open for reading
  EXPECT_TRUE(DosFerror(s));
  EXPECT_EQ(dosErrno, kEBadHandle);
  DosFclose(s);

  // This device can be opened but refuses writes for lack of space. The four bytes wait in the
  // buffer, so the error shows at the flush and not at DosFputs.
  s = DosFopen("/dev/full", "wb");
  ASSERT_NE(s, nullptr);
  DosFputs("lost", s);
  EXPECT_EQ(DosFflush(s), -1);
  EXPECT_EQ(dosErrno, kENoSpace);
  EXPECT_TRUE(DosFerror(s));
  DosFclose(s);
}

}  // namespace

namespace {

TEST(DosStream, ReplacingAFile) {
  TempTree tree;
  tree.Write("OUT.TXT", "old");
  chmod(tree.Path("OUT.TXT").c_str(), 0640);
  std::string name = tree.Path("out.txt");  // the existing file of another case is replaced

  // Until it is closed the old version stands; a discarded one leaves it.
  DosStream* s = DosFreplace(name.c_str(), "wt");
  ASSERT_NE(s, nullptr);
  DosFputs("new\n", s);
  DosFflush(s);
  EXPECT_EQ(tree.Read("OUT.TXT"), "old");
  DosFdiscard(s);
  EXPECT_EQ(tree.Read("OUT.TXT"), "old");

  s = DosFreplace(name.c_str(), "wt");
  ASSERT_NE(s, nullptr);
  DosFputs("new\n", s);
  EXPECT_EQ(DosFclose(s), 0);
  EXPECT_EQ(tree.Read("OUT.TXT"), "new\r\n");
  struct stat st;
  // Looked up under the old spelling: the replacement took over the name OUT.TXT and its mode,
  // although it was asked for as out.txt.
  ASSERT_EQ(stat(tree.Path("OUT.TXT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // One entry means that neither the discarded nor the finished replacement left a working file
  // behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree.Root()), {}), 1);
}

TEST(DosStream, ReplacingRefusesWhatIsNoRegularFile) {
  TempTree tree;
  tree.MakeDir("DIR");
  ASSERT_EQ(mkfifo(tree.Path("FIFO").c_str(), 0600), 0);
  struct Case {
    const char* name;
    int16_t code;
  } cases[] = {{"FIFO", kEAccess}, {"DIR", kEIsDirectory}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A FIFO without a reader would block an open for writing.
    EXPECT_EQ(DosFreplace(tree.Path(c.name).c_str(), "wb"), nullptr);
    EXPECT_EQ(dosErrno, c.code);
  }
  EXPECT_EQ(DosFreplace(tree.Path("OUT").c_str(), "r"), nullptr);
  EXPECT_EQ(dosErrno, kEInvalidArgument);
}

// A file the user may not write is not replaced, though its folder would allow it.
TEST(DosStream, ReplacingKeepsAReadOnlyFile) {
  TempTree tree;
  tree.Write("KEPT.TXT", "kept");
  // The folder is open to everyone and the file to no writer, so the file's own mode is the one
  // thing that can cause the refusal. Both are set before the Unprivileged object exists, because
  // root is not held back by mode 0444.
  chmod(tree.Root().c_str(), 0777);
  chmod(tree.Path("KEPT.TXT").c_str(), 0444);
  Unprivileged user;
  ASSERT_TRUE(user.ok());
  EXPECT_EQ(DosFreplace(tree.Path("KEPT.TXT").c_str(), "wb"), nullptr);
  EXPECT_EQ(dosErrno, kEAccess);
  EXPECT_EQ(tree.Read("KEPT.TXT"), "kept");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree.Root()), {}), 1);
}

// At namespace scope because the hook lambda captures nothing. The test clears it first and
// removes the hook before comparing, so files closed later add nothing.
std::vector<std::string> handedOver;

// The web page offers each file a replacement finished, and only those: a discarded one is not.
TEST(DosStream, ReplacedFileHookSeesOnlyWholeFiles) {
  TempTree tree;
  handedOver.clear();
  SetReplacedFileHook([](const char* path) { handedOver.push_back(path); });
  DosStream* s = DosFreplace(tree.Path("GONE.PRN").c_str(), "wb");
  ASSERT_NE(s, nullptr);
  DosFputs("x", s);
  DosFdiscard(s);
  s = DosFreplace(tree.Path("MAP.PRN").c_str(), "wb");
  ASSERT_NE(s, nullptr);
  DosFputs("x", s);
  EXPECT_EQ(DosFclose(s), 0);
  SetReplacedFileHook(nullptr);
  EXPECT_EQ(handedOver, std::vector<std::string>{tree.Path("MAP.PRN")});
}

}  // namespace
