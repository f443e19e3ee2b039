/* Input-to-pixels latency of atlas16 in its window, and the work of the same actions headless.
 *
 * Window: the program runs on the X server in $DISPLAY; each action's input goes in through
 * XTest, and every damage report on the window (XDamage) has its pixels hashed: the action's
 * latency is the time from the input to the last frame that changed, once the window has been
 * still for a while. Headless: the same actions go to a headless run through a FIFO, each
 * followed by a screenshot line, which the program takes when it next reads input, that is when
 * the action's work is drawn; the work is the time to that screenshot less a screenshot's own.
 *
 * Usage: latency PROGRAM ATLAS_DIR [ROUNDS]
 * Prints each action's medians over the rounds, and a goal line each: the window at most one
 * frame (16.7 ms) after the work. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { kQuietMs = 300, kMaxRounds = 32 };

enum Kind { kKey, kMove, kClick, kPress };

/* One input: a key (X keysym and the script's name for it), a pointer move, a click (move,
 * press, release) or a press and release where the pointer is. Screen coordinates: the window
 * shows the screen at scale 1 without aspect correction. */
struct Input {
  enum Kind kind;
  KeySym sym;
  const char* keyName;
  int x, y;
};

#define KEY(sym, name) \
  { kKey, sym, name, 0, 0 }
#define MOVE(x, y) \
  { kMove, 0, NULL, x, y }
#define CLICK(x, y) \
  { kClick, 0, NULL, x, y }
#define PRESS \
  { kPress, 0, NULL, 0, 0 }
#define NONE \
  { kKey, NoSymbol, NULL, 0, 0 }

/* An action: inputs that lead to it, the measured input, inputs that lead back. */
struct Action {
  const char* name;
  struct Input before[4];
  struct Input measured;
  struct Input after[3];
};

/* A spot on the sea of the U.S. map, away from labels and the menu bar. */
#define AWAY MOVE(600, 40)
#define TO_US KEY(XK_u, "u"), KEY(XK_Return, "Enter")

static const struct Action kActions[] = {
    {"Enter to the U.S. map", {NONE}, KEY(XK_Return, "Enter"), {NONE}},
    {"label click to a state map", {MOVE(226, 229), NONE}, PRESS, {TO_US, NONE}},
    {"pull-down opening", {AWAY, NONE}, MOVE(190, 7), {NONE}},
    {"StatMap entry", {MOVE(200, 22), NONE}, PRESS, {TO_US, NONE}},
    {"Index opening", {AWAY, NONE}, MOVE(110, 7), {NONE}},
    {"typing in the Index (n)", {NONE}, KEY(XK_n, "n"), {NONE}},
    {"typing in the Index (e)", {NONE}, KEY(XK_e, "e"), {NONE}},
    {"typing in the Index (w)", {NONE}, KEY(XK_w, "w"), {AWAY, NONE}},
    {"hot key (s: StatMap)", {AWAY, NONE}, KEY(XK_s, "s"), {AWAY, NONE}},
    {"Print to the dialog", {MOVE(370, 7), NONE}, PRESS, {NONE}},
    {"Go to a TIFF file", {CLICK(250, 158), CLICK(265, 186), MOVE(495, 222), NONE}, PRESS, {NONE}},
};
enum { kActionCount = sizeof kActions / sizeof kActions[0] };

static double NowMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int Last(const struct Input* in) {
  return in->kind == kKey && in->sym == NoSymbol;
}

static pid_t Start(const char* dir, char* const* argv) {
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir) != 0) _exit(127);
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
    execv(argv[0], argv);
    _exit(127);
  }
  return pid;
}

static void Stop(pid_t pid) {
  kill(pid, SIGTERM);
  waitpid(pid, NULL, 0);
}

static int Compare(const void* a, const void* b) {
  double x = *(const double*)a, y = *(const double*)b;
  return x < y ? -1 : x > y;
}

static double Median(double* v, int n) {
  qsort(v, (size_t)n, sizeof *v, Compare);
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

/* ---- the window ---- */

struct Window_ {
  Display* d;
  Window w;
  int x, y, width, height; /* on the root window */
  Damage damage;
  int damageEvent;
  uint64_t hash;
};

static uint64_t HashWindow(struct Window_* win) {
  XImage* im = XGetImage(win->d, win->w, 0, 0, (unsigned)win->width, (unsigned)win->height,
                         AllPlanes, ZPixmap);
  if (!im) return 0;
  uint64_t h = 0xcbf29ce484222325u;
  size_t n = (size_t)im->bytes_per_line * (size_t)im->height;
  const uint64_t* words = (const uint64_t*)im->data;
  for (size_t i = 0; i < n / 8; ++i) h = (h ^ words[i]) * 0x100000001b3u;
  XDestroyImage(im);
  return h;
}

/* The program's top-level window: a viewable child of the root named atlas16... */
static Window FindWindow(Display* d) {
  Window root, parent, *children = NULL;
  unsigned n = 0;
  Window found = 0;
  if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) return 0;
  for (unsigned i = 0; i < n && !found; ++i) {
    char* name = NULL;
    XWindowAttributes a;
    if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable &&
        XFetchName(d, children[i], &name) && name && strncmp(name, "atlas16", 7) == 0) {
      found = children[i];
    }
    if (name) XFree(name);
  }
  if (children) XFree(children);
  return found;
}

/* Takes the damage reports that have come, and when there were any, looks at the pixels: the
 * time of a change goes to *changed. Waits at most timeoutMs for the first report. */
static void Watch(struct Window_* win, int timeoutMs, double* changed) {
  struct pollfd p = {ConnectionNumber(win->d), POLLIN, 0};
  if (!XPending(win->d)) poll(&p, 1, timeoutMs);
  int damaged = 0;
  while (XPending(win->d)) {
    XEvent e;
    XNextEvent(win->d, &e);
    if (e.type == win->damageEvent + XDamageNotify) damaged = 1;
  }
  if (!damaged) return;
  XDamageSubtract(win->d, win->damage, None, None);
  uint64_t h = HashWindow(win);
  if (h != win->hash) {
    win->hash = h;
    *changed = NowMs();
  }
}

/* Waits until the window has not changed for kQuietMs (at most limitMs in all); returns the time
 * of its last change, or 0 when it did not change. */
static double Settle(struct Window_* win, double limitMs) {
  double start = NowMs(), changed = 0;
  for (;;) {
    double now = NowMs();
    double quietSince = changed > 0 ? changed : start;
    if (now - quietSince >= kQuietMs || now - start >= limitMs) return changed;
    Watch(win, (int)(kQuietMs - (now - quietSince)) + 1, &changed);
  }
}

static void SendX(struct Window_* win, const struct Input* in) {
  Display* d = win->d;
  switch (in->kind) {
    case kKey: {
      KeyCode code = XKeysymToKeycode(d, in->sym);
      XTestFakeKeyEvent(d, code, True, CurrentTime);
      XTestFakeKeyEvent(d, code, False, CurrentTime);
      break;
    }
    case kMove:
    case kClick:
      XTestFakeMotionEvent(d, DefaultScreen(d), win->x + in->x, win->y + in->y, CurrentTime);
      if (in->kind == kMove) break;
      /* fall through */
    case kPress:
      XTestFakeButtonEvent(d, 1, True, CurrentTime);
      XTestFakeButtonEvent(d, 1, False, CurrentTime);
      break;
  }
  XFlush(d);
}

/* One round in the window: each action's latency in ms into ms[action] (-1: nothing changed). */
static int WindowRound(Display* d, const char* program, const char* dir, double* ms) {
  char* argv[] = {(char*)program, "--scale",         "1", "--aspect", "off",
                  "-A.",          "maps\\start.mac", NULL};
  pid_t pid = Start(dir, argv);
  struct Window_ win = {d, 0, 0, 0, 0, 0, 0, 0, 0};
  for (double t0 = NowMs(); !win.w && NowMs() - t0 < 10000; usleep(10000)) win.w = FindWindow(d);
  if (!win.w) {
    fprintf(stderr, "latency: no window from %s\n", program);
    Stop(pid);
    return 1;
  }
  XWindowAttributes a;
  XGetWindowAttributes(d, win.w, &a);
  Window child;
  XTranslateCoordinates(d, win.w, DefaultRootWindow(d), 0, 0, &win.x, &win.y, &child);
  win.width = a.width;
  win.height = a.height;
  int error;
  XDamageQueryExtension(d, &win.damageEvent, &error);
  win.damage = XDamageCreate(d, win.w, XDamageReportNonEmpty);
  /* The pointer starts on the window, so that its moves reach the program. */
  XTestFakeMotionEvent(d, DefaultScreen(d), win.x + 600, win.y + 300, CurrentTime);
  XFlush(d);
  Settle(&win, 10000);
  for (int i = 0; i < kActionCount; ++i) {
    const struct Action* act = &kActions[i];
    for (const struct Input* in = act->before; !Last(in); ++in) {
      SendX(&win, in);
      Settle(&win, 10000);
    }
    double t0 = NowMs();
    SendX(&win, &act->measured);
    double changed = Settle(&win, 10000);
    ms[i] = changed > 0 ? changed - t0 : -1;
    for (const struct Input* in = act->after; !Last(in); ++in) {
      SendX(&win, in);
      Settle(&win, 10000);
    }
  }
  XDamageDestroy(d, win.damage);
  Stop(pid);
  return 0;
}

/* ---- headless ---- */

static int ScriptLine(char* line, size_t size, const struct Input* in) {
  switch (in->kind) {
    case kKey:
      return snprintf(line, size, "key %s\n", in->keyName);
    case kMove:
      return snprintf(line, size, "move %d %d\n", in->x, in->y);
    case kClick:
      return snprintf(line, size, "click %d %d\n", in->x, in->y);
    case kPress:
      return snprintf(line, size, "press\nrelease\n");
  }
  return 0;
}

struct Headless {
  int fifo;
  int watch; /* inotify on the run's folder: screenshots are written, or renamed into place */
  int shots;
};

/* Writes the lines, then a screenshot line; returns the ms until the screenshot is written. */
static double Feed(struct Headless* h, const char* lines) {
  char shot[64];
  snprintf(shot, sizeof shot, "shot%d.png", h->shots++);
  char text[512];
  int n = snprintf(text, sizeof text, "%sscreenshot %s\n", lines, shot);
  double t0 = NowMs();
  if (write(h->fifo, text, (size_t)n) != n) return -1;
  char buf[4096] __attribute__((aligned(8)));
  while (NowMs() - t0 < 10000) {
    struct pollfd p = {h->watch, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    ssize_t got = read(h->watch, buf, sizeof buf);
    for (char* at = buf; got > 0 && at < buf + got;) {
      struct inotify_event* e = (struct inotify_event*)at;
      if (e->len && strcmp(e->name, shot) == 0) return NowMs() - t0;
      at += sizeof *e + e->len;
    }
  }
  return -1;
}

/* One headless round: each action's time to its screenshot into ms[action], and that of a
 * screenshot alone into *alone. */
static int HeadlessRound(const char* program, const char* dir, double* ms, double* alone) {
  char fifo[4096];
  snprintf(fifo, sizeof fifo, "%s/events.fifo", dir);
  unlink(fifo);
  if (mkfifo(fifo, 0600) != 0) return 1;
  struct Headless h = {-1, inotify_init1(IN_CLOEXEC), 0};
  inotify_add_watch(h.watch, dir, IN_CLOSE_WRITE | IN_MOVED_TO);
  char* argv[] = {(char*)program, "--headless",      "--events", "events.fifo",
                  "-A.",          "maps\\start.mac", NULL};
  pid_t pid = Start(dir, argv);
  h.fifo = open(fifo, O_WRONLY | O_CLOEXEC);
  /* Start-up done and the opening picture up. */
  Feed(&h, "wait 6000\n");
  double shots[kActionCount];
  for (int i = 0; i < kActionCount; ++i) {
    const struct Action* act = &kActions[i];
    char lines[512] = "";
    for (const struct Input* in = act->before; !Last(in); ++in) {
      ScriptLine(lines + strlen(lines), sizeof lines - strlen(lines), in);
    }
    if (lines[0]) Feed(&h, lines);
    shots[i] = Feed(&h, "");
    ScriptLine(lines, sizeof lines, &act->measured);
    ms[i] = Feed(&h, lines);
    lines[0] = '\0';
    for (const struct Input* in = act->after; !Last(in); ++in) {
      ScriptLine(lines + strlen(lines), sizeof lines - strlen(lines), in);
    }
    if (lines[0]) Feed(&h, lines);
  }
  *alone = Median(shots, kActionCount);
  close(h.fifo);
  close(h.watch);
  Stop(pid);
  unlink(fifo);
  return 0;
}

/* A window that goes away while it is looked at is no reason to stop. */
static int IgnoreXError(Display* d, XErrorEvent* e) {
  (void)d;
  (void)e;
  return 0;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: latency PROGRAM ATLAS_DIR [ROUNDS]\n");
    return 2;
  }
  const char* program = argv[1];
  const char* dir = argv[2];
  int rounds = argc > 3 ? atoi(argv[3]) : 5;
  if (rounds < 1 || rounds > kMaxRounds) rounds = 5;
  Display* d = XOpenDisplay(NULL);
  XSetErrorHandler(IgnoreXError);
  int event, error, major, minor;
  if (!d || !XTestQueryExtension(d, &event, &error, &major, &minor) ||
      !XDamageQueryExtension(d, &event, &error)) {
    fprintf(stderr, "latency: no X server with XTest and XDamage\n");
    return 2;
  }
  static double window[kActionCount][kMaxRounds], work[kActionCount][kMaxRounds];
  double alone[kMaxRounds];
  for (int r = 0; r < rounds; ++r) {
    double w[kActionCount], h[kActionCount];
    if (WindowRound(d, program, dir, w) != 0 || HeadlessRound(program, dir, h, &alone[r]) != 0)
      return 1;
    for (int i = 0; i < kActionCount; ++i) {
      window[i][r] = w[i];
      work[i][r] = h[i] - alone[r];
    }
  }
  printf("%-30s %10s %10s\n", "action (medians of rounds)", "window ms", "work ms");
  int missed = 0;
  for (int i = 0; i < kActionCount; ++i) {
    double shown = Median(window[i], rounds), done = Median(work[i], rounds);
    if (done < 0) done = 0;
    int ok = shown >= 0 && shown <= 16.7 + done;
    missed |= !ok;
    printf("goal: %-30s window %6.1f ms | work %5.1f ms (goal <= 16.7 + work) %s\n",
           kActions[i].name, shown, done, ok ? "met" : "MISSED");
  }
  return missed;
}
