#pragma once

#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

// The root of a fresh ext4 file system with 128-byte inodes, whose time stamps are whole
// seconds, mounted through a loop device for the object's life. Root() is empty and Why() says
// why when that cannot be had (not root, no mke2fs, no loop devices).
class CoarseStampDir {
 public:
  CoarseStampDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "atlas16-coarse-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      why_ = "no scratch directory";
      return;
    }
    scratch_ = pattern;
    if (geteuid() != 0) {
      why_ = "mounting a file system needs root";
      return;
    }
    std::string image = scratch_ + "/fs.img", mount = scratch_ + "/mnt";
    std::filesystem::create_directory(mount);
    std::string make =
        "truncate -s 4M " + image + " && mke2fs -q -F -t ext4 -I 128 " + image + " >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) {
      why_ = "mke2fs could not make an ext4 image";
      return;
    }
    if (std::system(
            ("mount -o loop,nosuid,nodev " + image + " " + mount + " 2>/dev/null").c_str()) != 0) {
      why_ = "no loop mount here";
      return;
    }
    root_ = mount;
  }
  ~CoarseStampDir() {
    if (!root_.empty() && std::system(("umount " + root_).c_str()) != 0) {
      int lazy = std::system(("umount -l " + root_).c_str());
      (void)lazy;
    }
    std::error_code ec;
    if (!scratch_.empty()) std::filesystem::remove_all(scratch_, ec);
  }
  CoarseStampDir(const CoarseStampDir&) = delete;
  CoarseStampDir& operator=(const CoarseStampDir&) = delete;

  const std::string& Root() const { return root_; }
  const std::string& Why() const { return why_; }

  // Sleeps into the first 10 ms of the next second, so that what follows within the second
  // shares its time stamps.
  static void StartOfSecond() {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    std::this_thread::sleep_for(std::chrono::nanoseconds(1'000'000'000 - now.tv_nsec + 10'000'000));
  }

 private:
  std::string scratch_;
  std::string root_;
  std::string why_;
};
