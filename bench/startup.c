/* SPDX-FileCopyrightText: 2026 The crater-lakes authors
 * SPDX-License-Identifier: MIT
 *
 * Times the start of X11 programs and measures their peak memory.
 *
 *   startup RUNS PROGRAM-A PROGRAM-B
 *
 * Starts A and B by turns, RUNS times each, on the X display in $DISPLAY (a
 * bare Xvfb, no window manager). Each start is timed from exec to the
 * window's settled first paint: the screen damage the program causes, watched
 * through the X Damage extension on the root window, until nothing more is
 * drawn for a quiet spell. Then the program is ended, and its peak resident
 * memory read from the kernel's account of the child. Prints every pair, the
 * medians and the ratios A / B.
 */

#define _GNU_SOURCE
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

enum { QUIET_MS = 400, TIMEOUT_MS = 20000 };

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct sample {
    double paint_ms; /* exec to the last paint before the quiet spell */
    long peak_kib;   /* peak resident memory */
};

static int damage_event;

/* Drains the X queue; returns whether any damage or map was seen. */
static int drain(Display *display, Damage damage)
{
    int seen = 0;
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == damage_event + XDamageNotify) {
            XDamageSubtract(display, damage, None, None);
            seen = 1;
        } else if (event.type == MapNotify) {
            seen = 1;
        }
    }
    return seen;
}

static int run_once(Display *display, Damage damage, const char *program, struct sample *out)
{
    drain(display, damage);
    const double start = now_ms();
    const pid_t child = fork();
    if (child < 0) {
        perror("fork");
        return -1;
    }
    if (child == 0) {
        execl(program, program, (char *)NULL);
        perror(program);
        _exit(127);
    }

    double last = -1;
    struct pollfd fd = {ConnectionNumber(display), POLLIN, 0};
    for (;;) {
        XFlush(display);
        const double elapsed = now_ms() - start;
        if (elapsed > TIMEOUT_MS) {
            fprintf(stderr, "%s: no settled paint within %d ms\n", program, TIMEOUT_MS);
            break;
        }
        if (last >= 0 && now_ms() - last >= QUIET_MS) {
            break;
        }
        const int wait = last < 0 ? 100 : (int)(QUIET_MS - (now_ms() - last)) + 1;
        if (poll(&fd, 1, wait) > 0 || XPending(display)) {
            if (drain(display, damage)) {
                last = now_ms();
            }
        }
        int status;
        if (waitpid(child, &status, WNOHANG) == child) {
            fprintf(stderr, "%s ended before it settled\n", program);
            return -1;
        }
    }

    kill(child, SIGTERM);
    int status;
    struct rusage usage;
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    if (last < 0) {
        return -1;
    }
    out->paint_ms = last - start;
    out->peak_kib = usage.ru_maxrss;
    /* Let the server forget the window before the next start. */
    usleep(100 * 1000);
    drain(display, damage);
    return 0;
}

static int by_value(const void *a, const void *b)
{
    const double x = *(const double *)a, y = *(const double *)b;
    return (x > y) - (x < y);
}

static double median(double *values, int count)
{
    qsort(values, (size_t)count, sizeof *values, by_value);
    return count % 2 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) / 2;
}

int main(int argc, char **argv)
{
    if (argc != 4 || atoi(argv[1]) < 1) {
        fprintf(stderr, "usage: %s RUNS PROGRAM-A PROGRAM-B\n", argv[0]);
        return 2;
    }
    const int runs = atoi(argv[1]);
    Display *display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "cannot open the X display\n");
        return 1;
    }
    int damage_error;
    if (!XDamageQueryExtension(display, &damage_event, &damage_error)) {
        fprintf(stderr, "the X server has no Damage extension\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    const Damage damage = XDamageCreate(display, root, XDamageReportNonEmpty);

    double *time_ratio = calloc((size_t)runs, sizeof(double));
    double *memory_ratio = calloc((size_t)runs, sizeof(double));
    double *times[2] = {calloc((size_t)runs, sizeof(double)), calloc((size_t)runs, sizeof(double))};
    double *memory[2] = {calloc((size_t)runs, sizeof(double)), calloc((size_t)runs, sizeof(double))};

    printf("%4s %12s %12s %12s %12s %8s %8s\n", "pair", "A ms", "B ms", "A KiB", "B KiB",
           "time A/B", "mem A/B");
    for (int run = 0; run < runs; ++run) {
        struct sample a, b;
        /* Alternate which goes first, so neither always meets a warmer cache. */
        const int a_first = run % 2 == 0;
        if ((a_first ? run_once(display, damage, argv[2], &a)
                     : run_once(display, damage, argv[3], &b)) != 0
            || (a_first ? run_once(display, damage, argv[3], &b)
                        : run_once(display, damage, argv[2], &a)) != 0) {
            return 1;
        }
        times[0][run] = a.paint_ms;
        times[1][run] = b.paint_ms;
        memory[0][run] = (double)a.peak_kib;
        memory[1][run] = (double)b.peak_kib;
        time_ratio[run] = a.paint_ms / b.paint_ms;
        memory_ratio[run] = (double)a.peak_kib / (double)b.peak_kib;
        printf("%4d %12.1f %12.1f %12ld %12ld %8.3f %8.3f\n", run + 1, a.paint_ms, b.paint_ms,
               a.peak_kib, b.peak_kib, time_ratio[run], memory_ratio[run]);
        fflush(stdout);
    }

    const double time_a = median(times[0], runs), time_b = median(times[1], runs);
    const double mem_a = median(memory[0], runs), mem_b = median(memory[1], runs);
    printf("median %10.1f %12.1f %12.0f %12.0f %8.3f %8.3f\n", time_a, time_b, mem_a, mem_b,
           median(time_ratio, runs), median(memory_ratio, runs));
    printf("start-up time ratio A/B (median of pairs): %.3f\n", median(time_ratio, runs));
    printf("peak memory ratio A/B (median of pairs):   %.3f\n", median(memory_ratio, runs));
    XCloseDisplay(display);
    return 0;
}
