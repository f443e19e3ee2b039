#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/run_program.h"
#include "support/run_tool.h"

// A print service of the test's own: cupsd in a private folder, answering on a socket there,
// with one queue "PDF" (the default destination) whose device writes each job's document as
// out/job-ID.pdf and its title as out/job-ID.title. It reads none of the system's set-up and
// is stopped when the object goes.
class PrivateCupsd {
 public:
  static constexpr const char* kQueue = "PDF";

  PrivateCupsd() = default;
  PrivateCupsd(const PrivateCupsd&) = delete;
  PrivateCupsd& operator=(const PrivateCupsd&) = delete;
  ~PrivateCupsd() { Stop(); }

  // False, with the reason, when cupsd cannot run here.
  bool Start(std::string* why) {
    for (const char* tool : {"/usr/sbin/cupsd", "/usr/sbin/lpadmin", "/usr/sbin/cupsdisable"}) {
      if (access(tool, X_OK) != 0) return Fail(std::string(tool) + " is not installed", why);
    }
    // A short folder of its own: the socket's path must fit a socket address.
    char folder[] = "/tmp/atlas16-cupsd-XXXXXX";
    if (!mkdtemp(folder)) return Fail("no scratch folder", why);
    dir_ = folder;
    namespace fs = std::filesystem;
    for (const char* d : {"bin/backend", "cache", "state", "spool", "tmp", "log", "out", "etc"}) {
      fs::create_directories(dir_ / d);
    }
    // cupsd starts every child through its helper in ServerBin/daemon.
    fs::create_directory_symlink("/usr/lib/cups/daemon", dir_ / "bin/daemon");
    fs::path backend = dir_ / "bin/backend/atlas16-file";
    WriteWholeFile(backend,
                   "#!/bin/sh\n"
                   "[ $# -eq 0 ] && { echo 'file atlas16-file \"Unknown\" \"test folder\"'; "
                   "exit 0; }\n"
                   "dir=\"${DEVICE_URI#atlas16-file:}\"\n"
                   "printf '%s' \"$3\" > \"$dir/job-$1.title\"\n"
                   "if [ -n \"$6\" ]; then cat \"$6\"; else cat; fi > \"$dir/job-$1.part\" &&\n"
                   "  mv \"$dir/job-$1.part\" \"$dir/job-$1.pdf\"\n");
    // Mode 0700: a cupsd run by root runs the backend as root, so it may write here.
    chmod(backend.c_str(), 0700);
    std::string d = dir_.string();
    WriteWholeFile(dir_ / "etc/cupsd.conf",
                   "Listen " + d +
                       "/sock\nBrowsing No\nWebInterface No\nLogLevel info\n"
                       "ErrorPolicy abort-job\nDefaultAuthType None\n"
                       "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                       "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n");
    WriteWholeFile(dir_ / "etc/cups-files.conf",
                   "ServerRoot " + d + "/etc\nServerBin " + d + "/bin\nDataDir /usr/share/cups\n" +
                       "CacheDir " + d + "/cache\nStateDir " + d + "/state\nRequestRoot " + d +
                       "/spool\nTempDir " + d + "/tmp\nAccessLog " + d + "/log/access_log\n" +
                       "ErrorLog " + d + "/log/error_log\nPageLog " + d + "/log/page_log\n" +
                       "Printcap " + d + "/printcap\nFileDevice No\n");
    std::string conf = d + "/etc/cupsd.conf", files = d + "/etc/cups-files.conf";
    std::vector<std::string> args{"/usr/sbin/cupsd", "-f", "-c", conf, "-s", files};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    std::string log = d + "/log/stderr";
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT, 0644);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    if (pid_ == 0) return Fail("cupsd does not start", why);
    if (!WaitFor([&] { return fs::exists(dir_ / "sock"); })) {
      return Fail("cupsd does not run here: " + ReadWholeFile(dir_ / "log/stderr"), why);
    }
    ToolRun add = Admin(std::string("lpadmin -p ") + kQueue + " -E -v atlas16-file:" + d + "/out");
    ToolRun standard = Admin(std::string("lpadmin -d ") + kQueue);
    if (add.status != 0 || standard.status != 0) {
      return Fail("no queue: " + add.output + standard.output, why);
    }
    return true;
  }

  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      if (!WaitFor([&] { return waitpid(pid_, nullptr, WNOHANG) == pid_; })) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
      }
      pid_ = 0;
    }
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
    dir_.clear();
  }

  // The environment entry that points a program at this service.
  std::string ServerEnv() const { return "CUPS_SERVER=" + (dir_ / "sock").string(); }

  // Runs an administration command (lpadmin, cupsdisable, ...) against this service.
  ToolRun Admin(const std::string& command) const {
    return RunTool(command.substr(0, command.find(' ')) + " -h " + (dir_ / "sock").string() +
                   command.substr(command.find(' ')));
  }

  // The documents of the jobs printed so far, waiting a few seconds for count of them.
  std::vector<std::filesystem::path> Jobs(size_t count) const {
    std::vector<std::filesystem::path> jobs;
    WaitFor([&] {
      jobs.clear();
      for (const auto& e : std::filesystem::directory_iterator(dir_ / "out")) {
        if (e.path().extension() == ".pdf") jobs.push_back(e.path());
      }
      return jobs.size() >= count;
    });
    std::sort(jobs.begin(), jobs.end());
    return jobs;
  }

 private:
  static bool Fail(const std::string& reason, std::string* why) {
    *why = reason;
    return false;
  }

  template <typename Done>
  static bool WaitFor(Done done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

  std::filesystem::path dir_;
  pid_t pid_ = 0;
};
