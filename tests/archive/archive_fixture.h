#pragma once

// Helpers for the archive tests: a scratch directory, files, archives made by atlas16-zoo,
// and the extraction buffers.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "archive/extract_buffers.h"
#include "state/workbufs.h"

namespace archive_test {

using Bytes = std::vector<uint8_t>;

// A fresh directory under /tmp with a short name, removed at the end of the test.
class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/a16zXXXXXX";
    path_ = mkdtemp(tmpl);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }

 private:
  std::string path_;
};

inline void WriteFile(const std::string& path, const Bytes& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), {});
}

inline Bytes ToBytes(const std::string& s) {
  return Bytes(s.begin(), s.end());
}

// Words from a small vocabulary in a fixed pseudo-random order: compressible like text.
inline Bytes SampleText(size_t n, uint32_t seed = 1) {
  static const char* const kWords[] = {"map ",  "state ", "county ", "river ", "the ",
                                       "of ",   "lake ",  "north ",  "1990 ",  "road\r\n",
                                       "city ", "area ",  "miles ",  "west ",  "and "};
  Bytes out;
  while (out.size() < n) {
    seed = seed * 1103515245u + 12345u;
    const char* w = kWords[(seed >> 16) % std::size(kWords)];
    while (*w && out.size() < n) out.push_back(static_cast<uint8_t>(*w++));
  }
  return out;
}

inline Bytes RandomBytes(size_t n, uint32_t seed = 7) {
  Bytes out(n);
  for (auto& b : out) {
    seed = seed * 1664525u + 1013904223u;
    b = static_cast<uint8_t>(seed >> 24);
  }
  return out;
}

inline std::string ZooTool() {
  return std::string(ATLAS16_TOOLS_DIR) + "/atlas16-zoo";
}

// Runs atlas16-zoo with the arguments; returns its exit status.
inline int RunZooTool(const std::string& args) {
  int status = std::system((ZooTool() + " " + args).c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Member {
  std::string name;
  Bytes bytes;
};

// Makes an archive of the members with atlas16-zoo, packed or stored.
inline void MakeArchive(const std::string& archive, const std::vector<Member>& members,
                        bool store = false) {
  TempDir staging;
  std::string args = "a " + std::string(store ? "-s " : "") + archive;
  for (const Member& m : members) {
    WriteFile(staging / m.name, m.bytes);
    args += " " + (staging / m.name);
  }
  ASSERT_EQ(RunZooTool(args), 0) << args;
}

inline void Patch(const std::string& path, size_t offset, const Bytes& bytes) {
  std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(static_cast<std::streamoff>(offset));
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void Put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The work buffers that start-up allocates, for extraction.
inline void EnsureWorkBuffers() {
  static Bytes c(kWorkBufCSize), a(kWorkBufASize);
  workBufC = c.data();
  workBufA = a.data();
}

// What the extraction buffers hold, as one sequence.
inline Bytes Extracted() {
  Bytes out(workBufC, workBufC + extractCountC);
  out.insert(out.end(), workBufA, workBufA + extractCountA);
  return out;
}

}  // namespace archive_test
