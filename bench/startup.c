/* SPDX-FileCopyrightText: 2026 The crater-lakes authors
 * SPDX-License-Identifier: MIT
 *
 * Times the start of X11 programs and measures their peak memory.
 *
 *   startup [--own-window] [--wrapper PROGRAM] [--before COMMAND] [--warm-up N] RUNS
 *           PROGRAM-A PROGRAM-B...
 *
 * Starts the programs (two to four) by turns, RUNS rounds of one start each,
 * on the X display in $DISPLAY (a bare Xvfb, no window manager), with the
 * first to start moving on by one each round. Each start is timed from exec
 * to its settled first paint: the screen damage it causes, watched through
 * the X Damage extension, until nothing more is drawn for a quiet spell. Then
 * the program is ended, and its peak resident memory read from the kernel's
 * account of the child. Prints every round, the medians and the ratios of A to
 * each other program (the median of the rounds' own ratios).
 *
 * By default the damage watched is the whole screen's. With --own-window it
 * is only that of the windows the started process made (by _NET_WM_PID), as
 * Wine needs: its desktop process draws on the root window, and the blinking
 * caret of a text box, a narrow damage that comes back every half second,
 * would never let the paint settle; narrow damage is left out. That mode
 * also gives the time to the window's first map and the number of separate
 * screen updates (damaging requests) of the first paint, and ends a program
 * as closing its window does. --wrapper starts each program through another
 * (wine), which must exec into it; --before runs a shell command before
 * every start, untimed (to end the Wine server, for a cold start); --warm-up
 * starts each N times first, untimed.
 */

#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { QUIET_MS = 400, TIMEOUT_MS = 20000, CLOSE_MS = 5000, MAX_PROGRAMS = 4, MAX_WINDOWS = 64 };
/* A caret is at most this wide; a text line is at most this high. */
enum { CARET_WIDTH = 4, CARET_HEIGHT = 64 };

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct sample {
    double map_ms;   /* exec to the first map of its window (--own-window) */
    double paint_ms; /* exec to the last paint before the quiet spell */
    int updates;     /* damaging requests until then (--own-window) */
    long peak_kib;   /* peak resident memory */
};

/* A top-level window made since the start, and whose it is. */
struct tracked {
    Window window;
    int owner; /* 1 the child's, 0 another's, -1 not known yet */
};

static struct {
    Display *display;
    Window root;
    int damage_event;
    Atom wm_pid, wm_protocols, wm_delete;
    int own_window;
    int trace;
    Damage screen_damage; /* the whole screen's, by default */
    struct tracked windows[MAX_WINDOWS];
    int window_count;
} x;

static int ignore_errors(Display *display, XErrorEvent *error)
{
    /* Windows of other processes come and go as they like. */
    (void)display;
    (void)error;
    return 0;
}

static long pid_of(Window window)
{
    Atom type;
    int format;
    unsigned long count, left;
    unsigned char *data = NULL;
    long pid = -1;
    if (XGetWindowProperty(x.display, window, x.wm_pid, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &left, &data) == Success &&
        data && type == XA_CARDINAL && format == 32 && count == 1) {
        pid = (long)*(unsigned long *)data;
    }
    if (data) {
        XFree(data);
    }
    return pid;
}

static struct tracked *find(Window window)
{
    for (int k = 0; k < x.window_count; ++k) {
        if (x.windows[k].window == window) {
            return &x.windows[k];
        }
    }
    return NULL;
}

static int is_childs(struct tracked *tracked, pid_t child)
{
    if (tracked && tracked->owner < 0) {
        const long pid = pid_of(tracked->window);
        if (pid >= 0) {
            tracked->owner = pid == child;
        }
    }
    return tracked && tracked->owner == 1;
}

/* Drains the X queue into the sample; returns whether any paint counted. */
static int drain(pid_t child, double start, struct sample *out)
{
    int seen = 0;
    while (XPending(x.display)) {
        XEvent event;
        XNextEvent(x.display, &event);
        if (event.type == x.damage_event + XDamageNotify) {
            const XDamageNotifyEvent *damage = (const XDamageNotifyEvent *)&event;
            if (!x.own_window) {
                XDamageSubtract(x.display, damage->damage, None, None);
                seen = 1;
                continue;
            }
            if (!is_childs(find(damage->drawable), child)) {
                continue;
            }
            const int caret = damage->area.width <= CARET_WIDTH &&
                              damage->area.height <= CARET_HEIGHT;
            if (x.trace) {
                fprintf(stderr, "%9.1f damage %dx%d+%d+%d%s%s\n", now_ms() - start,
                        damage->area.width, damage->area.height, damage->area.x, damage->area.y,
                        damage->more ? " more" : "", caret ? " (caret)" : "");
            }
            if (!caret) {
                out->updates += !damage->more;
                seen = 1;
            }
        } else if (event.type == CreateNotify && x.own_window) {
            const XCreateWindowEvent *created = &event.xcreatewindow;
            if (created->parent == x.root && x.window_count < MAX_WINDOWS) {
                x.windows[x.window_count++] = (struct tracked){created->window, -1};
                /* Freed with the window. */
                XDamageCreate(x.display, created->window, XDamageReportRawRectangles);
            }
        } else if (event.type == MapNotify) {
            if (!x.own_window) {
                seen = 1;
            } else if (is_childs(find(event.xmap.window), child) && out->map_ms < 0) {
                out->map_ms = now_ms() - start;
                if (x.trace) {
                    fprintf(stderr, "%9.1f mapped 0x%lx\n", out->map_ms, event.xmap.window);
                }
            }
        } else if (event.type == DestroyNotify && x.own_window) {
            struct tracked *gone = find(event.xdestroywindow.window);
            if (gone) {
                *gone = x.windows[--x.window_count];
            }
        }
    }
    return seen;
}

/* Asks the child to end, as closing its window does with --own-window. */
static void end_child(pid_t child)
{
    if (!x.own_window) {
        kill(child, SIGTERM);
        return;
    }
    for (int k = 0; k < x.window_count; ++k) {
        if (x.windows[k].owner != 1) {
            continue;
        }
        XEvent close = {0};
        close.xclient.type = ClientMessage;
        close.xclient.window = x.windows[k].window;
        close.xclient.message_type = x.wm_protocols;
        close.xclient.format = 32;
        close.xclient.data.l[0] = (long)x.wm_delete;
        close.xclient.data.l[1] = CurrentTime;
        XSendEvent(x.display, x.windows[k].window, False, NoEventMask, &close);
    }
    XFlush(x.display);
}

static const char *wrapper;
static const char *before;

static int run_once(const char *program, struct sample *out)
{
    if (before && system(before) != 0) {
        fprintf(stderr, "%s: failed\n", before);
        return -1;
    }
    x.window_count = 0;
    drain(0, 0, out);
    *out = (struct sample){-1, -1, 0, 0};
    const double start = now_ms();
    const pid_t child = fork();
    if (child < 0) {
        perror("fork");
        return -1;
    }
    if (child == 0) {
        if (wrapper) {
            execlp(wrapper, wrapper, program, (char *)NULL);
        } else {
            execl(program, program, (char *)NULL);
        }
        perror(program);
        _exit(127);
    }

    double last = -1;
    struct pollfd fd = {ConnectionNumber(x.display), POLLIN, 0};
    for (;;) {
        XFlush(x.display);
        if (now_ms() - start > TIMEOUT_MS) {
            fprintf(stderr, "%s: no settled paint within %d ms\n", program, TIMEOUT_MS);
            break;
        }
        const int ready = last >= 0 && (!x.own_window || out->map_ms >= 0);
        if (ready && now_ms() - last >= QUIET_MS) {
            break;
        }
        const int wait = last < 0 ? 100 : (int)(QUIET_MS - (now_ms() - last)) + 1;
        if (poll(&fd, 1, wait > 0 ? wait : 1) > 0 || XPending(x.display)) {
            if (drain(child, start, out)) {
                last = now_ms();
            }
        }
        /* Looked at, not reaped: its account is read below. */
        siginfo_t info = {0};
        if (waitid(P_PID, (id_t)child, &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            info.si_pid == child) {
            fprintf(stderr, "%s ended before it settled\n", program);
            break;
        }
    }

    end_child(child);
    int status;
    struct rusage usage;
    pid_t ended;
    const double asked = now_ms();
    while ((ended = wait4(child, &status, WNOHANG, &usage)) == 0 || (ended < 0 && errno == EINTR)) {
        if (now_ms() - asked > CLOSE_MS) {
            fprintf(stderr, "%s did not end when asked: killed\n", program);
            kill(child, SIGKILL);
            while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
            }
            break;
        }
        usleep(5 * 1000);
    }
    if (last < 0 || (x.own_window && out->map_ms < 0)) {
        return -1;
    }
    out->paint_ms = last - start;
    out->peak_kib = usage.ru_maxrss;
    /* Let the server forget the window before the next start. */
    usleep(100 * 1000);
    return 0;
}

static int by_value(const void *a, const void *b)
{
    const double p = *(const double *)a, q = *(const double *)b;
    return (p > q) - (p < q);
}

static double median(double *values, int count)
{
    qsort(values, (size_t)count, sizeof *values, by_value);
    return count % 2 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) / 2;
}

static double *column(int runs)
{
    double *values = calloc((size_t)runs, sizeof(double));
    if (!values) {
        perror("calloc");
        exit(1);
    }
    return values;
}

int main(int argc, char **argv)
{
    int warm_up = 0;
    int arg = 1;
    for (; arg < argc && strncmp(argv[arg], "--", 2) == 0; ++arg) {
        if (strcmp(argv[arg], "--own-window") == 0) {
            x.own_window = 1;
        } else if (strcmp(argv[arg], "--wrapper") == 0 && arg + 1 < argc) {
            wrapper = argv[++arg];
        } else if (strcmp(argv[arg], "--before") == 0 && arg + 1 < argc) {
            before = argv[++arg];
        } else if (strcmp(argv[arg], "--warm-up") == 0 && arg + 1 < argc) {
            warm_up = atoi(argv[++arg]);
        } else {
            break;
        }
    }
    const int count = argc - arg - 1;
    if (count < 2 || count > MAX_PROGRAMS || atoi(argv[arg]) < 1) {
        fprintf(stderr,
                "usage: %s [--own-window] [--wrapper PROGRAM] [--before COMMAND] [--warm-up N] "
                "RUNS PROGRAM-A PROGRAM-B...\n",
                argv[0]);
        return 2;
    }
    const int runs = atoi(argv[arg]);
    char **programs = argv + arg + 1;
    x.trace = getenv("STARTUP_TRACE") != NULL;

    x.display = XOpenDisplay(NULL);
    if (!x.display) {
        fprintf(stderr, "cannot open the X display\n");
        return 1;
    }
    int damage_error;
    if (!XDamageQueryExtension(x.display, &x.damage_event, &damage_error)) {
        fprintf(stderr, "the X server has no Damage extension\n");
        return 1;
    }
    XSetErrorHandler(ignore_errors);
    x.root = DefaultRootWindow(x.display);
    x.wm_pid = XInternAtom(x.display, "_NET_WM_PID", False);
    x.wm_protocols = XInternAtom(x.display, "WM_PROTOCOLS", False);
    x.wm_delete = XInternAtom(x.display, "WM_DELETE_WINDOW", False);
    XSelectInput(x.display, x.root, SubstructureNotifyMask);
    if (!x.own_window) {
        x.screen_damage = XDamageCreate(x.display, x.root, XDamageReportNonEmpty);
    }

    for (int k = 0; k < warm_up * count; ++k) {
        struct sample ignored;
        if (run_once(programs[k % count], &ignored) != 0) {
            return 1;
        }
    }

    double *map[MAX_PROGRAMS], *paint[MAX_PROGRAMS], *after_map[MAX_PROGRAMS];
    double *updates[MAX_PROGRAMS], *memory[MAX_PROGRAMS];
    double *time_ratio[MAX_PROGRAMS], *memory_ratio[MAX_PROGRAMS];
    for (int p = 0; p < count; ++p) {
        map[p] = column(runs);
        paint[p] = column(runs);
        after_map[p] = column(runs);
        updates[p] = column(runs);
        memory[p] = column(runs);
        time_ratio[p] = column(runs);
        memory_ratio[p] = column(runs);
    }

    printf("%5s", "round");
    for (int p = 0; p < count; ++p) {
        if (x.own_window) {
            printf(" %7s %7s %3s", "map", "paint", "upd");
        }
        printf(" %7s %8s", x.own_window ? "" : "ms", "KiB");
        printf("%s", p + 1 < count ? " |" : "\n");
    }
    for (int run = 0; run < runs; ++run) {
        struct sample samples[MAX_PROGRAMS];
        /* Each takes its turn first, so none always meets a warmer cache. */
        for (int turn = 0; turn < count; ++turn) {
            const int p = (run + turn) % count;
            if (run_once(programs[p], &samples[p]) != 0) {
                fprintf(stderr, "%s: no start measured in round %d\n", programs[p], run + 1);
                return 1;
            }
        }
        printf("%5d", run + 1);
        for (int p = 0; p < count; ++p) {
            const struct sample *s = &samples[p];
            map[p][run] = s->map_ms;
            paint[p][run] = s->paint_ms;
            after_map[p][run] = s->paint_ms - s->map_ms;
            updates[p][run] = s->updates;
            memory[p][run] = (double)s->peak_kib;
            time_ratio[p][run] = samples[0].paint_ms / s->paint_ms;
            memory_ratio[p][run] = (double)samples[0].peak_kib / (double)s->peak_kib;
            if (x.own_window) {
                printf(" %7.1f %7.1f %3d %7s", s->map_ms, s->paint_ms, s->updates, "");
            } else {
                printf(" %7.1f", s->paint_ms);
            }
            printf(" %8ld%s", s->peak_kib, p + 1 < count ? " |" : "\n");
        }
        fflush(stdout);
    }

    printf("\nmedians of %d rounds:\n", runs);
    printf("  %-40s %10s %10s %10s %8s %10s\n", "program", "mapped ms", "painted ms",
           "paint-map", "updates", "peak KiB");
    for (int p = 0; p < count; ++p) {
        const char *name = strrchr(programs[p], '/') ? strrchr(programs[p], '/') + 1 : programs[p];
        printf("%c %-40s", 'A' + p, name);
        if (x.own_window) {
            printf(" %10.1f %10.1f %10.1f %8.0f", median(map[p], runs), median(paint[p], runs),
                   median(after_map[p], runs), median(updates[p], runs));
        } else {
            printf(" %10s %10.1f %10s %8s", "-", median(paint[p], runs), "-", "-");
        }
        printf(" %10.0f\n", median(memory[p], runs));
    }
    for (int p = 1; p < count; ++p) {
        printf("start-up time ratio A/%c (median of pairs): %.3f\n", 'A' + p,
               median(time_ratio[p], runs));
        printf("peak memory ratio A/%c (median of pairs):   %.3f\n", 'A' + p,
               median(memory_ratio[p], runs));
    }
    XCloseDisplay(x.display);
    return 0;
}
