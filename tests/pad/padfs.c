/*
 * padfs - the tests' stand-in gamepad: a FUSE file system that impersonates
 * a Linux joydev joystick (/dev/input/jsN) well enough for the library's
 * Linux driver, on machines that have no uinput to make a real one.
 *
 * Files served at the mount point:
 *   js0   read-only; answers JSIOCGVERSION, JSIOCGAXES, JSIOCGBUTTONS,
 *         JSIOCGNAME(len), JSIOCGAXMAP, JSIOCGBTNMAP (FUSE "restricted"
 *         ioctls: size/direction come from the command number).
 *         read() returns struct js_event records: on every open a
 *         JS_EVENT_INIT burst (all buttons, then all axes, like joydev),
 *         then live events.  O_NONBLOCK + empty queue -> EAGAIN; blocking
 *         readers wait.  poll()/select() are implemented.
 *   ctl   write-only; one command per line (see below).
 *
 * Optional:  --fifo PATH   also read commands from a named pipe (created if
 *            missing) so a feeder outside the mount namespace can drive it,
 *            and keep PATH.state up to date: one line "C U R", C commands
 *            taken so far, U readers of js0 that have not yet read every
 *            event and then found the queue empty, R readers.  A reader
 *            reads until the queue is empty: a feeder that waits for "C 0 R"
 *            after its C-th command knows the game has read what that
 *            command did, and that what it sends next comes in a later poll.
 *            --layout L   xbox (default) or deck: the numbering below
 *            --name NAME  JSIOCGNAME answer (default the layout's pad's name)
 *            --buttons N  buttons reported, up to the layout's (default xbox 11, deck 24)
 *            --unplugged  start with no pad plugged in (no js0)
 *            add "-o allow_other" if the game runs as another user than padfs.
 *
 * Commands:  button N V      (V = 0/1)
 *            axis N V        (V = -32767..32767)
 *            axes N V M W    axes N and M at once: no reader sees one moved alone
 *            tap N           button N down, and up again as soon as every reader has
 *                            read it down: held for exactly one poll of the game's
 *            nudge N V M W   axes N and M as "axes", centred again the same way
 *            reset           (all buttons up, sticks centred, triggers at rest: -32767)
 *            unplug          js0 goes away; open readers get ENODEV
 *            plug            js0 comes back
 *
 * Layouts, as joydev numbers them (axes by ABS code, buttons by key code):
 *   xbox  an Xbox-360 style pad under the kernel's xpad driver,
 *         "Microsoft X-Box 360 pad": 8 axes (LX LY LT RX RY RT HAT0X HAT0Y),
 *         11 buttons (A B X Y LB RB BACK START GUIDE LSTICK RSTICK).
 *   deck  the Steam Deck's controls under the kernel's hid-steam driver
 *         (Steam not running), "Steam Deck": 10 axes (LX LY RX RY, the
 *         trackpads' HAT0X HAT0Y HAT1X HAT1Y, the triggers HAT2X = right,
 *         HAT2Y = left), 24 buttons (0 left pad click, 1 right pad click,
 *         2 quick access, 3 A, 4 B, 5 X, 6 Y, 7 L1, 8 R1, 9 L2, 10 R2,
 *         11 View, 12 Menu, 13 Steam, 14 L3, 15 R3, 16-19 d-pad up, down,
 *         left, right, 20-23 L4 R4 L5 R5).
 *
 * Build: gcc -Wall -O2 -o padfs padfs.c $(pkg-config --cflags --libs fuse3) -lpthread
 * Run:   ./padfs [--fifo /tmp/pad.fifo] [--name NAME] MOUNTPOINT -f
 */
#define FUSE_USE_VERSION 35
#include <fuse.h>
#include <linux/joystick.h>
#include <linux/input-event-codes.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#define NAXES    10   /* room for the largest layout */
#define NBUTTONS 24
#define QLEN     1024

struct layout {
   const char *key, *name;
   int naxes, nbuttons, maxbuttons;
   uint8_t axmap[NAXES];
   uint16_t btnmap[NBUTTONS];
   int triggers[2];   /* the axes that rest at -32767 */
};

static const struct layout layouts[] = {
   { "xbox", "Microsoft X-Box 360 pad", 8, 11, 16,
     { ABS_X, ABS_Y, ABS_Z, ABS_RX, ABS_RY, ABS_RZ, ABS_HAT0X, ABS_HAT0Y },
     { BTN_A, BTN_B, BTN_X, BTN_Y, BTN_TL, BTN_TR, BTN_SELECT, BTN_START,
       BTN_MODE, BTN_THUMBL, BTN_THUMBR, BTN_TRIGGER_HAPPY1, BTN_TRIGGER_HAPPY2,
       BTN_TRIGGER_HAPPY3, BTN_TRIGGER_HAPPY4, BTN_TRIGGER_HAPPY5 },
     { 2, 5 } },
   { "deck", "Steam Deck", 10, 24, 24,
     { ABS_X, ABS_Y, ABS_RX, ABS_RY, ABS_HAT0X, ABS_HAT0Y, ABS_HAT1X, ABS_HAT1Y,
       ABS_HAT2X, ABS_HAT2Y },
     { BTN_THUMB, BTN_THUMB2, BTN_BASE, BTN_A, BTN_B, BTN_X, BTN_Y, BTN_TL, BTN_TR,
       BTN_TL2, BTN_TR2, BTN_SELECT, BTN_START, BTN_MODE, BTN_THUMBL, BTN_THUMBR,
       BTN_DPAD_UP, BTN_DPAD_DOWN, BTN_DPAD_LEFT, BTN_DPAD_RIGHT,
       BTN_TRIGGER_HAPPY1, BTN_TRIGGER_HAPPY2, BTN_TRIGGER_HAPPY3, BTN_TRIGGER_HAPPY4 },
     { 8, 9 } },
};

static const struct layout *pad = &layouts[0];   /* --layout to change */
static const char *pad_name;                     /* --name to change */
static int naxes, nbuttons = -1;                 /* --buttons to change */
static int plugged = 1;     /* --unplugged, "plug", "unplug" */
static const char *fifo_path;
static char *state_path;    /* fifo_path.state */
static unsigned ncommands;  /* command lines taken, from ctl or the fifo */
/* What "tap" and "nudge" undo once the readers have read it: events to emit */
static struct { int count; uint8_t type; int num[2]; int value[2]; } undo;

struct client {
   struct js_event q[QLEN];
   unsigned head, tail;            /* tail - head = queued events */
   int settled;                    /* a read found the queue empty since the last event */
   struct fuse_pollhandle *ph;
   struct client *next;
};

static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t  cond = PTHREAD_COND_INITIALIZER;
static struct client *clients;
static int16_t axis_val[NAXES];
static int16_t btn_val[NBUTTONS];

static uint32_t now_ms(void)
{
   struct timespec ts;
   clock_gettime(CLOCK_MONOTONIC, &ts);
   return (uint32_t)(ts.tv_sec * 1000u + ts.tv_nsec / 1000000u);
}

/* caller holds lock */
static void push(struct client *c, uint8_t type, uint8_t num, int16_t v)
{
   struct js_event *e;
   if (c->tail - c->head >= QLEN) c->head++;   /* drop oldest */
   e = &c->q[c->tail++ % QLEN];
   c->settled = 0;
   e->time = now_ms(); e->value = v; e->type = type; e->number = num;
}

/* caller holds lock; replaces the state file whole, so a reader never sees half a line */
static void publish(void)
{
   struct client *c;
   unsigned unsettled = 0, readers = 0;
   char tmp[4096];
   FILE *f;
   if (!state_path) return;
   for (c = clients; c; c = c->next) { unsettled += !c->settled; readers++; }
   snprintf(tmp, sizeof tmp, "%s.tmp", state_path);
   if (!(f = fopen(tmp, "w"))) { perror(tmp); return; }
   fprintf(f, "%u %u %u\n", ncommands, unsettled, readers);
   if (fclose(f) == 0) rename(tmp, state_path);
}

static void wake(struct client *c)
{
   if (c->ph) { fuse_notify_poll(c->ph); fuse_pollhandle_destroy(c->ph); c->ph = NULL; }
}

static void reset_state(void)
{
   memset(axis_val, 0, sizeof axis_val);
   memset(btn_val, 0, sizeof btn_val);
   axis_val[pad->triggers[0]] = axis_val[pad->triggers[1]] = -32767;   /* analogue triggers rest at -32767 under joydev */
}

/* caller holds lock */
static void emit_locked(uint8_t type, int num, int v)
{
   struct client *c;
   if (type == JS_EVENT_BUTTON) btn_val[num] = v; else axis_val[num] = v;
   for (c = clients; c; c = c->next) { push(c, type, num, v); wake(c); }
   pthread_cond_broadcast(&cond);
   fprintf(stderr, "padfs: event %s %d %d\n", type == JS_EVENT_BUTTON ? "button" : "axis", num, v);
}

/* caller holds lock: the events that end a tap or a nudge, once every reader has read it */
static void undo_when_read(void)
{
   struct client *c;
   int i, n = undo.count;
   for (c = clients; c; c = c->next) if (!c->settled) return;
   undo.count = 0;
   for (i = 0; i < n; i++) emit_locked(undo.type, undo.num[i], undo.value[i]);
}

static void emit(uint8_t type, int num, int v)
{
   pthread_mutex_lock(&lock);
   emit_locked(type, num, v);
   pthread_mutex_unlock(&lock);
}

static int clamp_axis(int v)
{
   return v > 32767 ? 32767 : v < -32767 ? -32767 : v;
}

static void run_command(char *line)
{
   char what[16]; int n, v, m, w;
   if (sscanf(line, "%15s %d %d %d %d", what, &n, &v, &m, &w) == 5 &&
       (!strcmp(what, "axes") || !strcmp(what, "nudge")) &&
       n >= 0 && n < naxes && m >= 0 && m < naxes) {
      pthread_mutex_lock(&lock);
      emit_locked(JS_EVENT_AXIS, n, clamp_axis(v));
      emit_locked(JS_EVENT_AXIS, m, clamp_axis(w));
      if (!strcmp(what, "nudge")) {
         undo.count = 2; undo.type = JS_EVENT_AXIS;
         undo.num[0] = n; undo.num[1] = m; undo.value[0] = undo.value[1] = 0;
         undo_when_read();
      }
      pthread_mutex_unlock(&lock);
      return;
   }
   if (sscanf(line, "%15s %d", what, &n) == 2 && !strcmp(what, "tap") && n >= 0 && n < nbuttons) {
      pthread_mutex_lock(&lock);
      emit_locked(JS_EVENT_BUTTON, n, 1);
      undo.count = 1; undo.type = JS_EVENT_BUTTON; undo.num[0] = n; undo.value[0] = 0;
      undo_when_read();
      pthread_mutex_unlock(&lock);
      return;
   }
   if (sscanf(line, "%15s %d %d", what, &n, &v) == 3) {
      if (!strcmp(what, "button") && n >= 0 && n < nbuttons) { emit(JS_EVENT_BUTTON, n, !!v); return; }
      if (!strcmp(what, "axis") && n >= 0 && n < naxes) { emit(JS_EVENT_AXIS, n, clamp_axis(v)); return; }
   }
   else if (sscanf(line, "%15s", what) == 1 && !strcmp(what, "reset")) {
      int i;
      int16_t a[NAXES], b[NBUTTONS];
      memcpy(a, axis_val, sizeof a); memcpy(b, btn_val, sizeof b);
      reset_state();
      for (i = 0; i < nbuttons; i++) if (b[i] != btn_val[i]) emit(JS_EVENT_BUTTON, i, btn_val[i]);
      for (i = 0; i < naxes; i++) if (a[i] != axis_val[i]) emit(JS_EVENT_AXIS, i, axis_val[i]);
      return;
   }
   else if (sscanf(line, "%15s", what) == 1 && !strcmp(what, "unplug")) {
      struct client *c;
      pthread_mutex_lock(&lock);
      plugged = 0;
      for (c = clients; c; c = c->next) wake(c);
      pthread_cond_broadcast(&cond);
      pthread_mutex_unlock(&lock);
      fprintf(stderr, "padfs: unplugged\n");
      return;
   }
   else if (sscanf(line, "%15s", what) == 1 && !strcmp(what, "plug")) {
      plugged = 1;
      fprintf(stderr, "padfs: plugged\n");
      return;
   }
   if (line[0] && line[0] != '\n') fprintf(stderr, "padfs: bad command: %s\n", line);
}

static void command(char *line)
{
   run_command(line);
   pthread_mutex_lock(&lock);
   ncommands++;
   publish();
   pthread_mutex_unlock(&lock);
}

static void commands(const char *buf, size_t len)
{
   char line[256]; size_t i, n = 0;
   for (i = 0; i < len; i++) {
      if (buf[i] == '\n' || n == sizeof line - 1) { line[n] = 0; command(line); n = 0; }
      else line[n++] = buf[i];
   }
   if (n) { line[n] = 0; command(line); }
}

static void *fifo_thread(void *arg)
{
   const char *path = arg;
   char buf[512]; ssize_t r;
   int fd = open(path, O_RDWR);      /* RDWR: never sees EOF when writers go */
   if (fd < 0) { perror(path); return NULL; }
   while ((r = read(fd, buf, sizeof buf)) > 0) commands(buf, r);
   return NULL;
}

/* ---------------- FUSE operations ---------------- */

static int pad_getattr(const char *path, struct stat *st, struct fuse_file_info *fi)
{
   (void)fi;
   memset(st, 0, sizeof *st);
   st->st_uid = getuid(); st->st_gid = getgid();
   st->st_atime = st->st_mtime = st->st_ctime = time(NULL);
   if (!strcmp(path, "/")) { st->st_mode = S_IFDIR | 0755; st->st_nlink = 2; return 0; }
   if (!strcmp(path, "/js0") && plugged) { st->st_mode = S_IFREG | 0444; st->st_nlink = 1; return 0; }
   if (!strcmp(path, "/ctl")) { st->st_mode = S_IFREG | 0222; st->st_nlink = 1; return 0; }
   return -ENOENT;
}

static int pad_readdir(const char *path, void *buf, fuse_fill_dir_t fill, off_t off,
                       struct fuse_file_info *fi, enum fuse_readdir_flags fl)
{
   (void)off; (void)fi; (void)fl;
   if (strcmp(path, "/")) return -ENOENT;
   fill(buf, ".", NULL, 0, 0); fill(buf, "..", NULL, 0, 0);
   if (plugged) fill(buf, "js0", NULL, 0, 0);
   fill(buf, "ctl", NULL, 0, 0);
   return 0;
}

static int pad_open(const char *path, struct fuse_file_info *fi)
{
   if (!strcmp(path, "/ctl")) {
      if ((fi->flags & O_ACCMODE) == O_RDONLY) return -EACCES;
      fi->direct_io = 1; fi->nonseekable = 1; fi->fh = 0;
      return 0;
   }
   if (strcmp(path, "/js0") || !plugged) return -ENOENT;
   if ((fi->flags & O_ACCMODE) != O_RDONLY) return -EACCES;
   struct client *c = calloc(1, sizeof *c);
   if (!c) return -ENOMEM;
   pthread_mutex_lock(&lock);
   for (int i = 0; i < nbuttons; i++) push(c, JS_EVENT_BUTTON | JS_EVENT_INIT, i, btn_val[i]);
   for (int i = 0; i < naxes; i++)    push(c, JS_EVENT_AXIS | JS_EVENT_INIT, i, axis_val[i]);
   c->next = clients; clients = c;
   publish();
   pthread_mutex_unlock(&lock);
   fi->fh = (uint64_t)(uintptr_t)c;
   fi->direct_io = 1;      /* every read() reaches us; size 0 does not matter */
   fi->nonseekable = 1;
   fi->keep_cache = 0;
   fprintf(stderr, "padfs: open js0 flags=0%o%s\n", fi->flags,
           (fi->flags & O_NONBLOCK) ? " (O_NONBLOCK)" : "");
   return 0;
}

static int pad_release(const char *path, struct fuse_file_info *fi)
{
   struct client *c = (struct client *)(uintptr_t)fi->fh, **pp;
   if (!c) return 0;
   pthread_mutex_lock(&lock);
   for (pp = &clients; *pp; pp = &(*pp)->next) if (*pp == c) { *pp = c->next; break; }
   if (c->ph) fuse_pollhandle_destroy(c->ph);
   publish();
   pthread_mutex_unlock(&lock);
   free(c);
   fprintf(stderr, "padfs: release %s\n", path);
   return 0;
}

static int pad_read(const char *path, char *buf, size_t size, off_t off, struct fuse_file_info *fi)
{
   struct client *c = (struct client *)(uintptr_t)fi->fh;
   size_t n = 0, max = size / sizeof(struct js_event);
   (void)path; (void)off;
   if (!c) return -EBADF;
   if (max == 0) return -EINVAL;            /* joydev does the same for short reads */
   pthread_mutex_lock(&lock);
   while (c->tail == c->head || !plugged) {
      if (!plugged) { pthread_mutex_unlock(&lock); return -ENODEV; }   /* as joydev once the pad is gone */
      if (fi->flags & O_NONBLOCK) {
         if (!c->settled) { c->settled = 1; undo_when_read(); publish(); }
         pthread_mutex_unlock(&lock);
         return -EAGAIN;
      }
      pthread_cond_wait(&cond, &lock);
   }
   while (n < max && c->head != c->tail) {
      memcpy(buf + n * sizeof(struct js_event), &c->q[c->head++ % QLEN], sizeof(struct js_event));
      n++;
   }
   publish();
   pthread_mutex_unlock(&lock);
   return (int)(n * sizeof(struct js_event));
}

static int pad_write(const char *path, const char *buf, size_t size, off_t off, struct fuse_file_info *fi)
{
   (void)off; (void)fi;
   if (strcmp(path, "/ctl")) return -EBADF;
   commands(buf, size);
   return (int)size;
}

static int pad_truncate(const char *path, off_t size, struct fuse_file_info *fi)
{
   (void)size; (void)fi;
   return strcmp(path, "/ctl") ? -EACCES : 0;   /* lets "echo > ctl" (O_TRUNC) work */
}

static int pad_poll(const char *path, struct fuse_file_info *fi,
                    struct fuse_pollhandle *ph, unsigned *reventsp)
{
   struct client *c = (struct client *)(uintptr_t)fi->fh;
   (void)path;
   if (!c) { *reventsp = POLLOUT; if (ph) fuse_pollhandle_destroy(ph); return 0; }
   pthread_mutex_lock(&lock);
   if (ph) { if (c->ph) fuse_pollhandle_destroy(c->ph); c->ph = ph; }
   *reventsp = !plugged ? (POLLHUP | POLLERR) : (c->tail != c->head) ? (POLLIN | POLLRDNORM) : 0;
   pthread_mutex_unlock(&lock);
   return 0;
}

static const char *ioc_name(unsigned int cmd)
{
   switch (cmd) {
   case JSIOCGVERSION: return "JSIOCGVERSION";
   case JSIOCGAXES:    return "JSIOCGAXES";
   case JSIOCGBUTTONS: return "JSIOCGBUTTONS";
   case JSIOCGAXMAP:   return "JSIOCGAXMAP";
   case JSIOCGBTNMAP:  return "JSIOCGBTNMAP";
   }
   if (_IOC_TYPE(cmd) == 'j' && _IOC_NR(cmd) == 0x13) return "JSIOCGNAME(len)";
   return "?";
}

static int pad_ioctl(const char *path, unsigned int cmd, void *arg,
                     struct fuse_file_info *fi, unsigned int flags, void *data)
{
   (void)arg; (void)fi;
   fprintf(stderr, "padfs: ioctl %s cmd=0x%08x size=%u\n", ioc_name(cmd), cmd, _IOC_SIZE(cmd));
   if (strcmp(path, "/js0")) return -ENOTTY;
   if (flags & FUSE_IOCTL_DIR) return -EISDIR;
   switch (cmd) {
   case JSIOCGVERSION: *(uint32_t *)data = JS_VERSION; return 0;
   case JSIOCGAXES:    *(uint8_t *)data = naxes;       return 0;
   case JSIOCGBUTTONS: *(uint8_t *)data = nbuttons;    return 0;
   case JSIOCGAXMAP:      /* joydev returns the number of bytes copied */
      memset(data, 0, _IOC_SIZE(cmd)); memcpy(data, pad->axmap, naxes); return (int)_IOC_SIZE(cmd);
   case JSIOCGBTNMAP:
      memset(data, 0, _IOC_SIZE(cmd)); memcpy(data, pad->btnmap, sizeof pad->btnmap); return (int)_IOC_SIZE(cmd);
   }
   if (_IOC_TYPE(cmd) == 'j' && _IOC_NR(cmd) == 0x13 && _IOC_DIR(cmd) == _IOC_READ) {
      size_t len = strlen(pad_name) + 1;
      if (len > _IOC_SIZE(cmd)) len = _IOC_SIZE(cmd);
      memcpy(data, pad_name, len);
      return (int)len;                 /* joydev returns the bytes copied */
   }
   return -EINVAL;                     /* what joydev answers to unknown ioctls */
}

static void *pad_init(struct fuse_conn_info *conn, struct fuse_config *cfg)
{
   (void)conn;
   if (fifo_path) {   /* started here, i.e. after fuse_main may have daemonized */
      pthread_mutex_lock(&lock);
      publish();
      pthread_mutex_unlock(&lock);
      pthread_t t;
      if (mkfifo(fifo_path, 0600) < 0 && errno != EEXIST) perror(fifo_path);
      else if (pthread_create(&t, NULL, fifo_thread, (void *)fifo_path) == 0) pthread_detach(t);
   }
   cfg->direct_io = 1;
   cfg->kernel_cache = 0;
   cfg->attr_timeout = 0; cfg->entry_timeout = 0;
   return NULL;
}

static const struct fuse_operations ops = {
   .init = pad_init, .getattr = pad_getattr, .readdir = pad_readdir,
   .open = pad_open, .release = pad_release, .read = pad_read,
   .write = pad_write, .truncate = pad_truncate, .poll = pad_poll,
   .ioctl = pad_ioctl,
};

int main(int argc, char **argv)
{
   char *fargv[64]; int fargc = 0, i;
   for (i = 0; i < argc && fargc < 60; i++) {
      if (!strcmp(argv[i], "--fifo") && i + 1 < argc) { fifo_path = argv[++i]; continue; }
      if (!strcmp(argv[i], "--name") && i + 1 < argc) { pad_name = argv[++i]; continue; }
      if (!strcmp(argv[i], "--buttons") && i + 1 < argc) { nbuttons = atoi(argv[++i]); continue; }
      if (!strcmp(argv[i], "--layout") && i + 1 < argc) {
         size_t l;
         for (l = 0; l < sizeof layouts / sizeof *layouts && strcmp(layouts[l].key, argv[i + 1]); l++) {}
         if (l == sizeof layouts / sizeof *layouts) { fprintf(stderr, "padfs: no layout %s\n", argv[i + 1]); return 2; }
         pad = &layouts[l]; i++;
         continue;
      }
      if (!strcmp(argv[i], "--unplugged")) { plugged = 0; continue; }
      fargv[fargc++] = argv[i];
   }
   fargv[fargc] = NULL;
   if (!pad_name) pad_name = pad->name;
   if (fifo_path && (state_path = malloc(strlen(fifo_path) + sizeof ".state")))
      sprintf(state_path, "%s.state", fifo_path);
   naxes = pad->naxes;
   if (nbuttons == -1) nbuttons = pad->nbuttons;
   if (nbuttons < 1 || nbuttons > pad->maxbuttons) nbuttons = pad->maxbuttons;
   reset_state();
   setvbuf(stderr, NULL, _IOLBF, 0);
   return fuse_main(fargc, fargv, &ops, NULL);
}
