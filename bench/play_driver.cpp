// The play benchmark's driver: starts one subject (the game or the reference), plays it through
// the X server with XTest, and measures how fast it responds; bench/play.sh runs it in turns.
// Needs Xlib, XTest, DAMAGE and XFIXES (Xvfb has them) and a window manager that reparents
// (openbox): the subject's client window is found as the child with WM_CLASS of the first
// top-level window mapped.
//
//   quindle_play_driver [-l N] [-c N] [-m N] [-p US] [-n N] [-k N] [-i S] [-s STRACE_OUT] [-v]
//       [-C HOOK] -- CMD [ARG...]
//
// The board is the bottom 480x174 pixels of the client window (above it: the menu bar, if
// any).  Block A is moved L->M, then M->R, R->M, ... and every move is checked on the screen
// (a pixel at the block's new centre, read back).  Phases, in this order, one subject run:
//  1. latency, -l moves (300): pointer on A, press, wait for the cursor to change, move to
//     the empty base's centre, wait for the accepting cursor, 3 ms settle, then t0 and the
//     XTest button release (flushed); lat = t0 -> the first DAMAGE rectangle on the client
//     window that meets the block's new rectangle; title = t0 -> PropertyNotify _NET_WM_NAME;
//     curoff = t0 -> the cursor shown changes back (XFixes DisplayCursorNotify); press_cur =
//     press -> cursor change.  Every damage rectangle from t0 until 15 ms without one is
//     summed (dmg_px: raw area; dmg_union: distinct pixels; dmg_rects: count).
//  2. crossing, -c times in one drag of A: the pointer rests on block C (covered: refuses),
//     the cursor settles; t0; one motion onto the empty base (accepts); xacc = t0 -> cursor
//     change; back to C: xref = t0 -> cursor change.
//  3. motion, in the same drag: -m motions (2000), one every -p us (1000), 6 px apart, along
//     a loop over every block, every base, the background, the menu bar and outside the
//     window on all four sides; CPU of the process (all threads, CPU clock) from before the
//     first motion to 50 ms after the last, per motion; also in /proc stat ticks, and the
//     wake-ups (schedstat time slices) and voluntary context switches per motion.  The drag
//     ends with a release over C: no move.
//  4. long play, -n moves (20000) as fast as the subject allows: motion to A, press, motion
//     to the empty base, release, flushed together; the next move waits for the title change
//     and then the damage on A's new place.  Every -k moves (1000): VmRSS, and the pixel
//     check.  Figures: time and CPU per move, damage per move, RSS at the first and last
//     sample and its peak; wake-ups and voluntary context switches per move; the final
//     title must read the number of moves made.
//  5. idle, -i seconds (10) after 0.5 s of rest: CPU, /proc/PID/task/STAR/schedstat time slices
//     (times a thread was put on a CPU: its wake-ups), voluntary context switches, damage
//     reports.  With -s FILE, a second idle period of the same length under
//     `strace -c -f -p PID -o FILE` (its messages in FILE.log: it attached to all threads;
//     an empty FILE means no system call at all).
//  6. a whole game, for the damage: A back onto B, then the 31 shortest moves of the five
//     blocks L -> M (the box that ends a game does not open: R stays empty), each as in 1.;
//     per move the damage (raw, distinct, rectangles) against the least a move must repaint,
//     its block's old and new rectangles (game_least_px); game_extra_moves counts the moves
//     that repainted more.  Each block's colour is read back at its new centre.
// With -C HOOK the driver counts rather than times (bench/count.sh runs the subject under
// callgrind or strace): it plays only the two counted phases, each between `HOOK start PHASE
// PID` and `HOOK stop PHASE PID`, run to their end, and waits after every step until the subject
// has stopped running (its threads' CPU clocks still for 50 ms), so that no two of the pointer's
// events reach it at once, however slowly it runs. One move and one crossing are made before
// their phase, uncounted, so that what is done once (a cursor loaded) is not counted; each comes
// after `HOOK warm PHASE PID`, so that a tool that simulates caches has them warm:
//  moves:  -l moves (100) of A, each as in 1. (press, to the empty base, release; the title and
//          the paint waited for);
//  motion: in one drag of A begun before the phase, -c crossings (200), each a motion onto the
//          empty base (accepts) and one back onto C (refuses), each waited for by its cursor.
// Prints status, moves, motions and title_ok.
// Otherwise prints one line of key=value figures (times in microseconds).  The subject is started
// in its own process group, which gets SIGTERM at the end.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <vector>

static Display* d;
static Window root, client;
static int dmg_ev, fix_ev;
static Atom a_netname;
static pid_t pid;
static int ox, oy, mh, win_w, win_h;  // client origin on the root; menu bar height

// A rectangle from ints, as X keeps them in shorts.
static XRectangle Rect(int x, int y, int w, int h) {
  return XRectangle{static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(w),
                    static_cast<unsigned short>(h)};
}

static double now_us(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}
static double cpu_us(void) {
  clockid_t c;
  struct timespec ts;
  if (clock_getcpuclockid(pid, &c) || clock_gettime(c, &ts)) return -1;
  return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}
static long stat_ticks(void) {
  char path[64], buf[4096];
  unsigned long ut = 0, st = 0;
  snprintf(path, sizeof path, "/proc/%d/stat", pid);
  FILE* f = fopen(path, "r");
  if (!f) return -1;
  size_t n = fread(buf, 1, sizeof buf - 1, f);
  fclose(f);
  buf[n] = 0;
  char* p = strrchr(buf, ')');
  if (!p || sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &ut, &st) != 2)
    return -1;
  return (long)(ut + st);
}
static long status_kb(const char* key) {
  char path[64], line[256];
  long v = -1;
  snprintf(path, sizeof path, "/proc/%d/status", pid);
  FILE* f = fopen(path, "r");
  if (!f) return -1;
  while (fgets(line, sizeof line, f))
    if (!strncmp(line, key, strlen(key))) sscanf(line + strlen(key), " %ld", &v);
  fclose(f);
  return v;
}
// Summed over the threads: schedstat time slices, voluntary context switches, thread count.
static void sched_counts(long* slices, long* vcsw, int* threads) {
  char path[300], line[256];
  *slices = *vcsw = 0;
  *threads = 0;
  snprintf(path, sizeof path, "/proc/%d/task", pid);
  DIR* dir = opendir(path);
  if (!dir) return;
  struct dirent* t;
  while ((t = readdir(dir))) {
    if (t->d_name[0] == '.') continue;
    ++*threads;
    snprintf(path, sizeof path, "/proc/%d/task/%s/schedstat", pid, t->d_name);
    FILE* f = fopen(path, "r");
    unsigned long long run, wait, sl;
    if (f && fscanf(f, "%llu %llu %llu", &run, &wait, &sl) == 3) *slices += (long)sl;
    if (f) fclose(f);
    snprintf(path, sizeof path, "/proc/%d/task/%s/status", pid, t->d_name);
    f = fopen(path, "r");
    while (f && fgets(line, sizeof line, f))
      if (!strncmp(line, "voluntary_ctxt_switches:", 24)) *vcsw += atol(line + 24);
    if (f) fclose(f);
  }
  closedir(dir);
}

// The CPU time the subject's threads have run, in nanoseconds.
static long long run_ns(void) {
  char path[300];
  long long total = 0;
  snprintf(path, sizeof path, "/proc/%d/task", pid);
  DIR* dir = opendir(path);
  if (!dir) return -1;
  struct dirent* t;
  while ((t = readdir(dir))) {
    if (t->d_name[0] == '.') continue;
    snprintf(path, sizeof path, "/proc/%d/task/%s/schedstat", pid, t->d_name);
    FILE* f = fopen(path, "r");
    long long run;
    if (f && fscanf(f, "%lld", &run) == 1) total += run;
    if (f) fclose(f);
  }
  closedir(dir);
  return total;
}

static int ignore_errors(Display* dd, XErrorEvent* e) {
  (void)dd;
  (void)e;
  return 0;
}

static Window client_of(Window w, int depth) {
  XClassHint h;
  if (XGetClassHint(d, w, &h)) {
    XFree(h.res_name);
    XFree(h.res_class);
    return w;
  }
  Window r, parent, *kids = nullptr, found = 0;
  unsigned n = 0;
  if (depth < 3 && XQueryTree(d, w, &r, &parent, &kids, &n))
    for (unsigned i = 0; i < n && !found; i++) found = client_of(kids[i], depth + 1);
  if (kids) XFree(kids);
  return found;
}

// ---- events: what the subject shows ----------------------------------------------------
static long n_cursor, n_title, n_dmg;    // counts since start
static double t_cursor, t_title, t_dmg;  // time of the latest
static XRectangle target;                // block's new place, client window coords
static double t_hit;                     // first damage meeting target since armed
static long hit_after_title = -1;        // count a hit only once n_title exceeds it
static double dmg_px;                    // raw damaged area since reset
static long dmg_rects, dmg_union;
static std::vector<uint32_t> stamp;
static uint32_t stamp_now = 1;  // per client pixel: last reset it was counted in

static void on_event(XEvent* e, double t) {
  if (e->type == dmg_ev + XDamageNotify) {
    XDamageNotifyEvent* de = (XDamageNotifyEvent*)e;
    if (de->drawable != client) return;
    XRectangle a = de->area;
    n_dmg++, t_dmg = t;
    dmg_px += (double)a.width * a.height;
    dmg_rects++;
    for (int y = a.y; y < a.y + a.height && y < win_h; y++)
      for (int x = a.x; x < a.x + a.width && x < win_w; x++)
        if (x >= 0 && y >= 0 && stamp[y * win_w + x] != stamp_now)
          stamp[y * win_w + x] = stamp_now, dmg_union++;
    if (!t_hit && a.x < target.x + target.width && target.x < a.x + a.width &&
        a.y < target.y + target.height && target.y < a.y + a.height && n_title > hit_after_title)
      t_hit = t;
  } else if (e->type == fix_ev + XFixesCursorNotify) {
    n_cursor++, t_cursor = t;
  } else if (e->type == PropertyNotify && e->xproperty.window == client &&
             e->xproperty.atom == a_netname) {
    n_title++, t_title = t;
  }
}

// Reads events until cond() holds or timeout_us passes; returns whether cond() held.
static int wait_for(int (*cond)(void), double timeout_us) {
  double end = now_us() + timeout_us;
  int fd = ConnectionNumber(d);
  for (;;) {
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
      on_event(&e, now_us());
      if (cond && cond()) return 1;
    }
    if (cond && cond()) return 1;
    double left = end - now_us();
    if (left <= 0) return 0;
    struct pollfd p = {fd, POLLIN, 0};
    poll(&p, 1, (int)(left / 1000) + 1);
  }
}
static int never(void) { return 0; }
static void pump(double us) { wait_for(never, us); }
static long c_mark, ti_mark;
static int cursor_changed(void) { return n_cursor > c_mark; }
static int title_changed(void) { return n_title > ti_mark; }
static int hit(void) { return t_hit > 0; }
// Reads events until quiet_us pass with no damage (at most cap_us).
static void settle_damage(double quiet_us, double cap_us) {
  double start = now_us();
  for (;;) {
    long n0 = n_dmg;
    pump(quiet_us);
    if (n_dmg == n0 || now_us() - start > cap_us) return;
  }
}
static void reset_damage(void) { dmg_px = 0, dmg_rects = 0, dmg_union = 0, stamp_now++; }

// ---- the board --------------------------------------------------------------------------
static int a_pile;  // 0 L, 1 M, 2 R
static const int base_left[3] = {16, 168, 320};
static XRectangle a_rect(int pile) {  // in board coords
  if (pile == 0) return Rect(56, 24, 65, 25);
  return Rect(base_left[pile] + 72 - 32, 120, 65, 25);
}
static int next_pile(void) { return a_pile == 1 ? 2 : 1; }
static void motion_board(int x, int y) {
  XTestFakeMotionEvent(d, DefaultScreen(d), ox + x, oy + mh + y, 0);
}
static void motion_to_a(void) {
  XRectangle r = a_rect(a_pile);
  motion_board(r.x + r.width / 2, r.y + r.height / 2);
}
static void motion_to_base(int pile) { motion_board(base_left[pile] + 72, 156); }
static void button(int down) { XTestFakeButtonEvent(d, 1, down, 0); }
static void arm_target(int pile) {
  XRectangle r = a_rect(pile);
  target = Rect(r.x, r.y + mh, r.width, r.height);
  t_hit = 0;
}
static long bad_pixels;
static int verbose;
#define NOTE(...) (verbose ? fprintf(stderr, "play driver: " __VA_ARGS__) : 0)
static void check_a(void) {  // A's fill at its centre, read back from the screen
  XRectangle r = a_rect(a_pile);
  XImage* im =
      XGetImage(d, client, r.x + r.width / 2, mh + r.y + r.height / 2, 1, 1, AllPlanes, ZPixmap);
  if (!im || (XGetPixel(im, 0, 0) & 0xffffff) != 0xff0000) bad_pixels++;
  if (im) XDestroyImage(im);
}

// The whole board, for the game at the end (phase 6): piles of blocks 0..4 (A..E), bottom up.
static const int bw[5] = {65, 81, 97, 113, 129};
static const unsigned long bcol[5] = {0xff0000, 0xffff00, 0x008000, 0x0000ff, 0x800080};
static int bp[3][5], bn[3];
static XRectangle block_rect(int k) {  // board coords: centred on its base, 24 px a level
  for (int p = 0; p < 3; p++)
    for (int h = 0; h < bn[p]; h++)
      if (bp[p][h] == k) return Rect(base_left[p] + 72 - bw[k] / 2, 120 - 24 * h, bw[k], 25);
  return Rect(0, 0, 0, 0);
}
static void centre_of_top(int p, int* x, int* y) {  // the top block, or the base
  if (bn[p]) {
    XRectangle r = block_rect(bp[p][bn[p] - 1]);
    *x = r.x + r.width / 2, *y = r.y + r.height / 2;
  } else {
    *x = base_left[p] + 72, *y = 156;
  }
}
static int plan[64][2], nplan;
static void shortest(int n, int from, int to, int spare) {
  if (!n) return;
  shortest(n - 1, from, spare, to);
  plan[nplan][0] = from, plan[nplan][1] = to, nplan++;
  shortest(n - 1, spare, to, from);
}

static double pct(std::vector<double>& v, int n, double p) {
  if (n <= 0) return -1;
  std::sort(v.begin(), v.begin() + n);
  int i = (int)(p / 100 * n + 0.5) - 1;
  return v[i < 0 ? 0 : i >= n ? n - 1 : i];
}

static void finish(int code) {
  // The button is let go whatever happened, so that the next run does not start in a drag.
  button(0);
  XSync(d, False);
  kill(-pid, SIGTERM);
  int status;
  double t = now_us();
  while (waitpid(pid, &status, WNOHANG) != pid) {
    if (now_us() - t > 2e6) kill(-pid, SIGKILL);
    usleep(2000);
  }
  exit(code);
}
static void fail(const char* what) {
  printf("status=fail:%s\n", what);
  fflush(stdout);
  finish(1);
}

// Reads events until the subject has not run for 50 ms (at most 60 s).
static void still(void) {
  double start = now_us();
  for (long long last = run_ns();;) {
    pump(50e3);
    long long now = run_ns();
    if (now == last || now_us() - start > 60e6) return;
    last = now;
  }
}
static void hook(const char* command, const char* what, const char* phase) {
  char line[4096];
  snprintf(line, sizeof line, "%s %s %s %d", command, what, phase, pid);
  if (system(line) != 0) fail("hook");
}
// Each wait of the counted phases: generous, as the subject may run under valgrind.
static void await(int (*cond)(void), const char* what) {
  if (!wait_for(cond, 60e6)) fail(what);
  still();
}

// The pointer onto A and the button pressed: a drag begins.
static void press_a(void) {
  motion_to_a();
  XFlush(d);
  still();
  c_mark = n_cursor;
  button(1);
  XFlush(d);
  await(cursor_changed, "press");
}

// One move of A onto the next empty base, each step waited for (-C).
static void counted_move(void) {
  int to = next_pile();
  press_a();
  c_mark = n_cursor;
  motion_to_base(to);
  XFlush(d);
  await(cursor_changed, "accept");
  arm_target(to);
  hit_after_title = -1;
  ti_mark = n_title;
  button(0);
  XFlush(d);
  if (!wait_for(hit, 60e6)) fail("paint");
  await(title_changed, "title");
  a_pile = to;
}
// One crossing in a drag (-C): onto the empty base (accepts) and back onto C (refuses).
static const int cx = 88, cy = 84;  // block C: covered, refuses
static void crossing(int empty) {
  c_mark = n_cursor;
  motion_to_base(empty);
  XFlush(d);
  await(cursor_changed, "crossing on");
  c_mark = n_cursor;
  motion_board(cx, cy);
  XFlush(d);
  await(cursor_changed, "crossing off");
}

// The counted phases (-C): see the head of this file.
static void counted(const char* command, int moves, int crossings, int* title_ok) {
  a_pile = 0;
  hook(command, "warm", "moves");
  counted_move();
  hook(command, "start", "moves");
  for (int i = 0; i < moves; i++) counted_move();
  hook(command, "stop", "moves");
  char want[64], *name = nullptr;
  snprintf(want, sizeof want, "Moves : %d", moves + 1);
  XFetchName(d, client, &name);
  *title_ok = name && strstr(name, want) && !strstr(name, want)[strlen(want)];
  if (name) XFree(name);

  int empty = next_pile();
  press_a();
  motion_board(cx, cy);
  XFlush(d);
  still();
  hook(command, "warm", "motion");
  crossing(empty);
  hook(command, "start", "motion");
  for (int i = 0; i < crossings; i++) crossing(empty);
  hook(command, "stop", "motion");
  button(0);
  XFlush(d);
  still();
}

int main(int argc, char** argv) {
  int lat_moves = -1, crossings = 200, motions = 2000, pace = 1000, long_moves = 20000,
      every = 1000;
  double idle_s = 10;
  const char* strace_out = nullptr;
  const char* counting = nullptr;
  int o;
  while ((o = getopt(argc, argv, "l:c:m:p:n:k:i:s:vC:")) != -1) {
    switch (o) {
      case 'C':
        counting = optarg;
        break;
      case 'l':
        lat_moves = atoi(optarg);
        break;
      case 'c':
        crossings = atoi(optarg);
        break;
      case 'm':
        motions = atoi(optarg);
        break;
      case 'p':
        pace = atoi(optarg);
        break;
      case 'n':
        long_moves = atoi(optarg);
        break;
      case 'k':
        every = atoi(optarg);
        break;
      case 'i':
        idle_s = atof(optarg);
        break;
      case 's':
        strace_out = optarg;
        break;
      case 'v':
        verbose = 1;
        break;
      default:
        return 2;
    }
  }
  if (lat_moves < 0) lat_moves = counting ? 100 : 300;
  if (optind >= argc || lat_moves < 1) {
    fprintf(stderr, "usage: see the head of bench/play_driver.cpp\n");
    return 2;
  }

  d = XOpenDisplay(nullptr);
  if (!d) {
    fprintf(stderr, "play driver: cannot open display\n");
    return 1;
  }
  XSetErrorHandler(ignore_errors);
  int err, maj, min;
  int xt_ev;
  if (!XDamageQueryExtension(d, &dmg_ev, &err) || !XFixesQueryExtension(d, &fix_ev, &err) ||
      !XTestQueryExtension(d, &xt_ev, &err, &maj, &min)) {
    fprintf(stderr, "play driver: DAMAGE, XFIXES and XTEST are needed\n");
    return 1;
  }
  root = DefaultRootWindow(d);
  a_netname = XInternAtom(d, "_NET_WM_NAME", False);
  XSelectInput(d, root, SubstructureNotifyMask);
  XFixesSelectCursorInput(d, root, XFixesDisplayCursorNotifyMask);
  // the pointer out of the way while the subject starts
  XTestFakeMotionEvent(d, DefaultScreen(d), 1000, 740, 0);
  XSync(d, False);
  fcntl(ConnectionNumber(d), F_SETFD, FD_CLOEXEC);

  pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    dup2(2, 1);
    execvp(argv[optind], argv + optind);
    _exit(127);
  }
  setpgid(pid, pid);

  // ---- start-up: the first top-level mapped, its client, its paint settled ----
  double t_start = now_us();
  while (!client) {
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
      if (e.type == MapNotify && e.xmap.event == root && !e.xmap.override_redirect)
        client = client_of(e.xmap.window, 0);
    }
    if (client) break;
    if (now_us() - t_start > (counting ? 120e6 : 30e6)) fail("no window");
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      printf("status=fail:exited\n");
      return 1;
    }
    struct pollfd p = {ConnectionNumber(d), POLLIN, 0};
    poll(&p, 1, 5);
  }
  XDamageCreate(d, client, XDamageReportRawRectangles);
  XSelectInput(d, client, PropertyChangeMask);
  XSync(d, False);
  XWindowAttributes wa;
  XGetWindowAttributes(d, client, &wa);
  win_w = wa.width, win_h = wa.height, mh = wa.height - 174;
  stamp.assign(static_cast<size_t>(win_w) * win_h, 0);
  settle_damage(300e3, counting ? 60e6 : 3e6);
  Window child;
  XTranslateCoordinates(d, client, root, 0, 0, &ox, &oy, &child);
  if (win_w != 480 || mh < 0) fail("size");
  motion_board(240, 60);  // background
  XSync(d, False);
  pump(100e3);
  double t_ready = now_us();
  if (counting) {
    int title_ok = 0;
    counted(counting, lat_moves, crossings, &title_ok);
    printf("status=ok moves=%d motions=%d title_ok=%d\n", lat_moves, 2 * crossings, title_ok);
    fflush(stdout);
    finish(0);
  }

  // ---- 1. latency ----
  std::vector<double> lat(lat_moves), ttl(lat_moves), coff(lat_moves), pcur(lat_moves),
      dpx(lat_moves), dun(lat_moves), drc(lat_moves);
  long pre_dmg = 0, timeouts = 0, first_union = 0, first_rects = 0;
  a_pile = 0;
  for (int i = 0; i < lat_moves; i++) {
    int to = next_pile();
    motion_to_a();
    XSync(d, False);
    pump(1e3);
    long d0 = n_dmg;
    c_mark = n_cursor;
    double tp = now_us();
    button(1);
    XFlush(d);
    if (!wait_for(cursor_changed, 1e6)) timeouts++, NOTE("wait %d timed out (move %d)\n", 1, i);
    pcur[i] = t_cursor - tp;
    c_mark = n_cursor;
    motion_to_base(to);
    XFlush(d);
    if (!wait_for(cursor_changed, 1e6)) timeouts++, NOTE("wait %d timed out (move %d)\n", 2, i);
    pump(3e3);
    pre_dmg += n_dmg - d0;
    arm_target(to);
    hit_after_title = -1;
    reset_damage();
    c_mark = n_cursor, ti_mark = n_title;
    double t0 = now_us();
    button(0);
    XFlush(d);
    if (!wait_for(hit, 1e6)) timeouts++, NOTE("wait %d timed out (move %d)\n", 3, i);
    lat[i] = t_hit - t0;
    if (!wait_for(title_changed, 1e6)) timeouts++, NOTE("wait %d timed out (move %d)\n", 4, i);
    ttl[i] = t_title - t0;
    if (!wait_for(cursor_changed, 1e6)) timeouts++, NOTE("wait %d timed out (move %d)\n", 5, i);
    coff[i] = t_cursor - t0;
    settle_damage(15e3, 500e3);
    dpx[i] = dmg_px, dun[i] = dmg_union, drc[i] = dmg_rects;
    if (i == 0) first_union = dmg_union, first_rects = dmg_rects;
    a_pile = to;
    check_a();
  }

  NOTE("latency done, %ld timeouts\n", timeouts);
  // ---- 2. crossing refusing -> accepting, in one drag ----
  const int cx = 88, cy = 84;  // block C: covered, refuses
  int empty = next_pile();
  std::vector<double> xacc(crossings), xref(crossings);
  motion_to_a();
  XSync(d, False);
  pump(1e3);
  c_mark = n_cursor;
  button(1);
  XFlush(d);
  if (!wait_for(cursor_changed, 1e6)) timeouts++, NOTE("wait %d timed out (move %d)\n", 6, -1);
  motion_board(cx, cy);
  XFlush(d);
  pump(20e3);
  for (int i = 0; i < crossings; i++) {
    c_mark = n_cursor;
    double t0 = now_us();
    motion_to_base(empty);
    XFlush(d);
    if (!wait_for(cursor_changed, 1e6)) timeouts++, NOTE("wait %d timed out (move %d)\n", 7, i);
    xacc[i] = t_cursor - t0;
    pump(2e3);
    c_mark = n_cursor;
    t0 = now_us();
    motion_board(cx, cy);
    XFlush(d);
    if (!wait_for(cursor_changed, 1e6)) timeouts++, NOTE("wait %d timed out (move %d)\n", 8, i);
    xref[i] = t_cursor - t0;
    pump(2e3);
  }

  NOTE("crossing done, %ld timeouts\n", timeouts);
  // ---- 3. motion cost, same drag ----
  static const int wp[][2] = {{88, 84},   {88, 60},   {88, 108},  {88, 132},  {88, 156}, {240, 156},
                              {392, 156}, {392, 132}, {240, 132}, {240, 60},  {400, 40}, {470, 10},
                              {560, 60},  {560, 200}, {300, 240}, {-80, 220}, {-80, 80}, {100, -10},
                              {300, -10}, {300, -90}, {88, -60}};
  const int nwp = sizeof wp / sizeof wp[0];
  long cur0 = n_cursor, dmg0 = n_dmg, ms1, mv1, ms2, mv2;
  int nth;
  sched_counts(&ms1, &mv1, &nth);
  double c1 = cpu_us();
  long k1 = stat_ticks();
  double tm0 = now_us();
  struct timespec next;
  clock_gettime(CLOCK_MONOTONIC, &next);
  {
    int seg = 0;
    double fx = wp[0][0], fy = wp[0][1];
    for (int i = 0; i < motions; i++) {
      int tx = wp[(seg + 1) % nwp][0], ty = wp[(seg + 1) % nwp][1];
      double dx = tx - fx, dy = ty - fy, len = std::sqrt(dx * dx + dy * dy);
      if (len <= 6) {
        fx = tx, fy = ty, seg = (seg + 1) % nwp;
      } else {
        fx += dx * 6 / len, fy += dy * 6 / len;
      }
      int sx = ox + (int)fx, sy = oy + mh + (int)fy;
      if (sx < 0) sx = 0;
      if (sy < 0) sy = 0;
      XTestFakeMotionEvent(d, DefaultScreen(d), sx, sy, 0);
      XFlush(d);
      next.tv_nsec += pace * 1000L;
      while (next.tv_nsec >= 1000000000L) next.tv_nsec -= 1000000000L, next.tv_sec++;
      clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
      while (XPending(d)) {
        XEvent e;
        XNextEvent(d, &e);
        on_event(&e, now_us());
      }
    }
  }
  double tm1 = now_us();
  pump(50e3);
  double c2 = cpu_us();
  long k2 = stat_ticks();
  sched_counts(&ms2, &mv2, &nth);
  long motion_cursor = n_cursor - cur0, motion_dmg = n_dmg - dmg0;
  motion_board(cx, cy);
  XFlush(d);
  pump(20e3);
  c_mark = n_cursor;
  button(0);
  XFlush(d);
  wait_for(cursor_changed, 1e6);
  pump(50e3);

  NOTE("motion done\n");
  // ---- 4. long play ----
  int nsamp = long_moves / (every > 0 ? every : 1) + 1;
  std::vector<long> rss(nsamp);
  int ns = 0;
  std::vector<double> mv(long_moves > 0 ? long_moves : 1);
  double lpx = 0, lrc = 0;
  long lto = 0;
  reset_damage();
  long ls1, lv1, ls2, lv2;
  sched_counts(&ls1, &lv1, &nth);
  double lc1 = cpu_us(), lt1 = now_us();
  long lk1 = stat_ticks();
  for (int i = 0; i < long_moves; i++) {
    int to = next_pile();
    arm_target(to);
    hit_after_title = n_title;
    double t0 = now_us();
    motion_to_a();
    button(1);
    motion_to_base(to);
    button(0);
    XFlush(d);
    if (!wait_for(hit, 1e6)) lto++, NOTE("long move %d timed out\n", i);
    mv[i] = t_hit - t0;
    a_pile = to;
    if (every > 0 && (i + 1) % every == 0) {
      settle_damage(5e3, 200e3);
      check_a();
      rss[ns++] = status_kb("VmRSS:");
    }
    lpx += dmg_px, lrc += dmg_rects;
    reset_damage();
  }
  settle_damage(15e3, 500e3);
  lpx += dmg_px, lrc += dmg_rects;
  double lt2 = now_us(), lc2 = cpu_us();
  long lk2 = stat_ticks();
  sched_counts(&ls2, &lv2, &nth);
  int total = lat_moves + long_moves;
  char want[64], *name = nullptr;
  snprintf(want, sizeof want, "Moves : %d", total);
  XFetchName(d, client, &name);
  int title_ok = name && strstr(name, want) && !strstr(name, want)[strlen(want)];
  if (name) XFree(name);
  long rss_max = 0;
  for (int i = 0; i < ns; i++)
    if (rss[i] > rss_max) rss_max = rss[i];

  NOTE("long play done\n");
  // ---- 5. idle ----
  pump(500e3);
  long s1, v1, s2, v2, dmg_i = n_dmg;
  int threads;
  sched_counts(&s1, &v1, &threads);
  double ic1 = cpu_us();
  long ik1 = stat_ticks();
  pump(idle_s * 1e6);
  double ic2 = cpu_us();
  long ik2 = stat_ticks();
  sched_counts(&s2, &v2, &threads);
  dmg_i = n_dmg - dmg_i;
  double sc1 = 0, sc2 = 0;
  if (strace_out) {
    pid_t st = fork();
    if (st == 0) {
      char p[16];
      snprintf(p, sizeof p, "%d", pid);
      char log[4096];
      snprintf(log, sizeof log, "%s.log", strace_out);
      int null = open("/dev/null", O_WRONLY), err = open(log, O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(null, 1), dup2(err < 0 ? null : err, 2);
      execlp("strace", "strace", "-c", "-f", "-p", p, "-o", strace_out, nullptr);
      _exit(127);
    }
    pump(300e3);  // attached
    sc1 = cpu_us();
    pump(idle_s * 1e6);
    sc2 = cpu_us();
    kill(st, SIGINT);
    waitpid(st, nullptr, 0);
  }

  // ---- 6. a whole game: A back onto B, then the 31 shortest moves of all five L -> M ----
  for (int p = 0; p < 3; p++) bn[p] = 0;
  for (int k = 4; k >= 1; k--) bp[0][bn[0]++] = k;
  bp[a_pile][bn[a_pile]++] = 0;
  nplan = 0;
  plan[nplan][0] = a_pile, plan[nplan][1] = 0, nplan++;
  shortest(5, 0, 1, 2);
  double g_px = 0, g_union = 0, g_rects = 0, g_min = 0;
  long g_extra = 0, g_bad = 0;
  for (int i = 0; i < nplan; i++) {
    int from = plan[i][0], to = plan[i][1], x, y, k = bp[from][bn[from] - 1];
    XRectangle old = block_rect(k);
    centre_of_top(from, &x, &y);
    motion_board(x, y);
    XSync(d, False);
    pump(1e3);
    c_mark = n_cursor;
    button(1);
    XFlush(d);
    if (!wait_for(cursor_changed, 1e6)) timeouts++, NOTE("game move %d: no drag cursor\n", i);
    centre_of_top(to, &x, &y);
    c_mark = n_cursor;
    motion_board(x, y);
    XFlush(d);
    if (!wait_for(cursor_changed, 1e6)) timeouts++, NOTE("game move %d: no accept cursor\n", i);
    pump(3e3);
    bn[from]--, bp[to][bn[to]++] = k;
    XRectangle r = block_rect(k);
    target = Rect(r.x, r.y + mh, r.width, r.height);
    t_hit = 0, hit_after_title = -1;
    reset_damage();
    ti_mark = n_title;
    button(0);
    XFlush(d);
    if (!wait_for(hit, 1e6)) timeouts++, NOTE("game move %d: no paint\n", i);
    wait_for(title_changed, 1e6);
    settle_damage(15e3, 500e3);
    g_px += dmg_px, g_union += dmg_union, g_rects += dmg_rects;
    double least = 2.0 * old.width * old.height;  // the old and the new rectangle
    g_min += least;
    if (dmg_union > least) g_extra++;
    NOTE("game move %d %c %d->%d: %ld px in %ld rects (old+new %0.f)\n", i, 'A' + k, from, to,
         dmg_union, dmg_rects, least);
    XImage* im = XGetImage(d, client, r.x + r.width / 2, mh + r.y + 12, 1, 1, AllPlanes, ZPixmap);
    if (!im || (XGetPixel(im, 0, 0) & 0xffffff) != bcol[k]) g_bad++;
    if (im) XDestroyImage(im);
  }
  snprintf(want, sizeof want, "Moves : %d", total + nplan);
  name = nullptr;
  XFetchName(d, client, &name);
  int game_title_ok = name && strstr(name, want) && !strstr(name, want)[strlen(want)];
  if (name) XFree(name);

  printf(
      "status=ok menu_h=%d startup_us=%.0f"
      " lat_p50=%.1f lat_p95=%.1f lat_max=%.1f title_p50=%.1f curoff_p50=%.1f press_cur_p50=%.1f"
      " press_cur_p95=%.1f dmg_px=%.0f dmg_union=%.0f dmg_rects=%.1f pre_dmg=%ld"
      " xacc_p50=%.1f xacc_p95=%.1f xref_p50=%.1f xref_p95=%.1f"
      " motion_cpu=%.2f motion_ticks=%ld motion_wall_us=%.0f motion_cursor=%ld motion_dmg=%ld"
      " motion_slices=%.2f motion_vcsw=%.2f"
      " long_moves=%d long_us_move=%.1f long_cpu_move=%.2f long_ticks=%ld long_p50=%.1f "
      "long_p95=%.1f"
      " long_dmg_px=%.1f long_dmg_rects=%.2f long_timeouts=%ld title_ok=%d"
      " long_slices=%.2f long_vcsw=%.2f"
      " rss_first=%ld rss_last=%ld rss_max=%ld"
      " idle_cpu_us=%.1f idle_ticks=%ld idle_slices=%ld idle_vcsw=%ld idle_dmg=%ld threads=%d"
      " strace_cpu_us=%.1f bad_pixels=%ld timeouts=%ld ",
      mh, t_ready - t_start, pct(lat, lat_moves, 50), pct(lat, lat_moves, 95),
      pct(lat, lat_moves, 100), pct(ttl, lat_moves, 50), pct(coff, lat_moves, 50),
      pct(pcur, lat_moves, 50), pct(pcur, lat_moves, 95), pct(dpx, lat_moves, 50),
      pct(dun, lat_moves, 50), pct(drc, lat_moves, 50), pre_dmg, pct(xacc, crossings, 50),
      pct(xacc, crossings, 95), pct(xref, crossings, 50), pct(xref, crossings, 95),
      motions ? (c2 - c1) / motions : -1, k2 - k1, tm1 - tm0, motion_cursor, motion_dmg,
      motions ? (double)(ms2 - ms1) / motions : -1, motions ? (double)(mv2 - mv1) / motions : -1,
      long_moves, long_moves ? (lt2 - lt1) / long_moves : -1,
      long_moves ? (lc2 - lc1) / long_moves : -1, lk2 - lk1, pct(mv, long_moves, 50),
      pct(mv, long_moves, 95), long_moves ? lpx / long_moves : -1,
      long_moves ? lrc / long_moves : -1, lto, title_ok,
      long_moves ? (double)(ls2 - ls1) / long_moves : -1,
      long_moves ? (double)(lv2 - lv1) / long_moves : -1, ns ? rss[0] : -1, ns ? rss[ns - 1] : -1,
      rss_max, ic2 - ic1, ik2 - ik1, s2 - s1, v2 - v1, dmg_i, threads, sc2 - sc1, bad_pixels,
      timeouts);
  printf(
      "game_moves=%d game_dmg_px=%.1f game_dmg_union=%.1f game_dmg_rects=%.2f game_least_px=%.1f"
      " game_extra_moves=%ld game_bad_pixels=%ld game_title_ok=%d lat0_dmg_union=%.0f "
      "lat0_dmg_rects=%.0f ",
      nplan, g_px / nplan, g_union / nplan, g_rects / nplan, g_min / nplan, g_extra, g_bad,
      game_title_ok, (double)first_union, (double)first_rects);
  printf("rss_series=");
  for (int i = 0; i < ns; i++) printf("%s%ld", i ? "," : "", rss[i]);
  printf("\n");
  fflush(stdout);
  finish(0);
  return 0;
}
