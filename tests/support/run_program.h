#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Runs the atlas16 binary as a process, with its output captured.
struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string ReadWholeFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteWholeFile(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

// Starts exe (the program, an installed atlas16, a tool) in dir, its output going to
// dir/stdout.txt and dir/stderr.txt; returns its process id, or 0 when it cannot be started.
inline pid_t StartProgramAt(const std::string& exe, const std::vector<std::string>& args,
                            const std::filesystem::path& dir,
                            const std::vector<std::string>& env = {}) {
  std::filesystem::path outPath = dir / "stdout.txt";
  std::filesystem::path errPath = dir / "stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());

  std::vector<std::string> argStore{exe};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  // The run sees no installed atlas, settings or home of the machine's user unless env gives
  // them: HOME is the test's directory and the data directories are empty.
  std::vector<std::string> envStore;
  std::vector<std::string> defaults{"HOME=" + dir.string(),
                                    "XDG_DATA_DIRS=" + (dir / "no-data-dirs").string()};
  auto named = [](const std::string& entry, const std::string& prefix) {
    return entry.rfind(prefix.substr(0, prefix.find('=') + 1), 0) == 0;
  };
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    bool drop = false;
    for (const char* name :
         {"APATH=", "MPATH=", "SPATH=", "TPATH=", "METAPARM=", "HOME=", "XDG_DATA_HOME=",
          "XDG_DATA_DIRS=", "XDG_CONFIG_HOME=", "XDG_PICTURES_DIR="}) {
      drop |= entry.rfind(name, 0) == 0;
    }
    if (!drop) envStore.push_back(entry);
  }
  for (const std::string& d : defaults) {
    bool given = false;
    for (const std::string& e : env) given |= named(e, d);
    if (!given) envStore.push_back(d);
  }
  envStore.insert(envStore.end(), env.begin(), env.end());
  std::vector<char*> envp;
  for (std::string& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waits for a program that StartProgram started to end; takes its status and output.
inline ProgramRun FinishProgram(pid_t pid, const std::filesystem::path& dir) {
  ProgramRun run;
  if (pid > 0) {
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  }
  run.out = ReadWholeFile(dir / "stdout.txt");
  run.err = ReadWholeFile(dir / "stderr.txt");
  return run;
}

inline pid_t StartProgram(const std::vector<std::string>& args, const std::filesystem::path& dir,
                          const std::vector<std::string>& env = {}) {
  return StartProgramAt(ATLAS16_EXE, args, dir, env);
}

// Runs exe the same way and waits for it.
inline ProgramRun RunProgramAt(const std::string& exe, const std::vector<std::string>& args,
                               const std::filesystem::path& dir,
                               const std::vector<std::string>& env = {}) {
  return FinishProgram(StartProgramAt(exe, args, dir, env), dir);
}

inline ProgramRun RunProgram(const std::vector<std::string>& args, const std::filesystem::path& dir,
                             const std::vector<std::string>& env = {}) {
  return RunProgramAt(ATLAS16_EXE, args, dir, env);
}

// A fresh temporary directory per test.
inline std::filesystem::path TestDir(const std::string& name) {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("atlas16-" + name + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}
