/* Preloaded into the game by art_startup_memory.sh: prints the wall-clock time of the first
 * frame presented, so a run can be timed from its start to its first drawn frame. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <time.h>

typedef struct SDL_Renderer SDL_Renderer;

void SDL_RenderPresent(SDL_Renderer* renderer)
{
    static void (*present)(SDL_Renderer*);
    static int done;
    if (!present) present = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    present(renderer);
    if (!done) {
        struct timespec t;
        clock_gettime(CLOCK_REALTIME, &t);
        fprintf(stderr, "first-present %lld%09ld\n", (long long)t.tv_sec, t.tv_nsec);
        done = 1;
    }
}
