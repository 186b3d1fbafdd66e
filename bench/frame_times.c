/* Preloaded into the game by window_session.sh: the work time of every frame presented,
 * in wall and thread CPU milliseconds: the time from one present to the end of the next,
 * less what the presenting thread slept on the way (the pacer's sleep, and the wait for
 * the display that SDL may do inside a present). Written one frame a line, "wall cpu",
 * into the file FRAME_TIMES_FILE names. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Renderer SDL_Renderer;

static FILE* out;
static pid_t presenter;
static double wallStart, cpuStart, slept;

static double Now(clockid_t clock)
{
    struct timespec t;
    clock_gettime(clock, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void SDL_RenderPresent(SDL_Renderer* renderer)
{
    static void (*present)(SDL_Renderer*);
    static int depth;
    if (!present) present = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    /* SDL may present a renderer of its own inside: only the outermost ends a frame. */
    ++depth;
    present(renderer);
    if (--depth > 0) return;
    const double wall = Now(CLOCK_MONOTONIC), cpu = Now(CLOCK_THREAD_CPUTIME_ID);
    if (!out) {
        const char* file = getenv("FRAME_TIMES_FILE");
        out = fopen(file ? file : "frame_times.txt", "w");
        if (!out) return;
        setvbuf(out, NULL, _IOLBF, 0);
        presenter = gettid();
    } else {
        fprintf(out, "%.3f %.3f\n", wall - wallStart - slept, cpu - cpuStart);
    }
    wallStart = wall;
    cpuStart = cpu;
    slept = 0;
}

/* Sleeps of the presenting thread are not work; other threads' sleeps are not its own. */
static void Slept(double since)
{
    if (out && gettid() == presenter) slept += Now(CLOCK_MONOTONIC) - since;
}

int nanosleep(const struct timespec* request, struct timespec* remaining)
{
    static int (*real)(const struct timespec*, struct timespec*);
    if (!real) real = (int (*)(const struct timespec*, struct timespec*))dlsym(RTLD_NEXT, "nanosleep");
    const double since = Now(CLOCK_MONOTONIC);
    int result = real(request, remaining);
    Slept(since);
    return result;
}

int clock_nanosleep(clockid_t clock, int flags, const struct timespec* request, struct timespec* remaining)
{
    static int (*real)(clockid_t, int, const struct timespec*, struct timespec*);
    if (!real) real = (int (*)(clockid_t, int, const struct timespec*, struct timespec*))dlsym(RTLD_NEXT, "clock_nanosleep");
    const double since = Now(CLOCK_MONOTONIC);
    int result = real(clock, flags, request, remaining);
    Slept(since);
    return result;
}
