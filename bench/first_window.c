/* Starts a program and prints how long it takes until its top-level window is mapped, in
 * milliseconds; fails when the program ends first or shows nothing within 10 s.
 * Usage: first_window PROGRAM [ARGS...] */
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double NowMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  Display* d = XOpenDisplay(NULL);
  if (!d) return 2;
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  XSync(d, False);
  double t0 = NowMs();
  pid_t pid = fork();
  if (pid == 0) {
    if (!freopen("/dev/null", "w", stdout)) _exit(127);
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  // Waits in steps of 10 ms, so that a program that ends, or shows nothing within 10 s, fails
  // the measurement instead of holding it.
  int status = 1;
  while (NowMs() - t0 < 10000) {
    if (!XPending(d)) {
      if (waitpid(pid, NULL, WNOHANG) == pid) {
        fprintf(stderr, "first_window: %s ended before showing a window\n", argv[1]);
        return 1;
      }
      struct pollfd p = {ConnectionNumber(d), POLLIN, 0};
      poll(&p, 1, 10);
      continue;
    }
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == MapNotify) {
      printf("%.1f\n", NowMs() - t0);
      status = 0;
      break;
    }
  }
  if (status) fprintf(stderr, "first_window: no window within 10 s\n");
  kill(pid, SIGTERM);
  waitpid(pid, NULL, 0);
  return status;
}
