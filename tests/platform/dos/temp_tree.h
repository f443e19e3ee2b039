/*
 * Gives a test its own directory on disk, with helpers that take names relative to it, so tests
 * can build files, read them back and leave nothing behind. The constructor makes the root, the
 * destructor removes it with all its contents, and copying is forbidden because two owners would
 * both remove it.
 */
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

// A directory tree under the system's temporary directory, removed when the test ends.
class TempTree {
 public:
  TempTree() {
    std::string pattern = (std::filesystem::temp_directory_path() / "atlas16-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the string must be writable and holds the
    // real name afterwards. On failure the root is empty, which callers can test through Root().
    root_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempTree() {
    std::error_code ec;
    // A test may have taken away access to the root, which would stop the removal. The error code
    // overloads keep the destructor from throwing.
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(root_, ec);
  }
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  const std::string& Root() const { return root_; }
  std::string Path(std::string_view rel) const { return root_ + "/" + std::string(rel); }

  void MakeDir(std::string_view rel) const { std::filesystem::create_directories(Path(rel)); }
  void Write(std::string_view rel, std::string_view bytes) const {
    std::filesystem::path p = Path(rel);
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the caller goes on.
    std::ofstream(p, std::ios::binary) << bytes;
  }
  std::string Read(std::string_view rel) const {
    std::ifstream in(Path(rel), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::string root_;
};
