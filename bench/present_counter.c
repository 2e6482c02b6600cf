/* Preloaded into the program by bench/window_pacing: counts presented frames (buffer swaps)
 * and writes the count to the file named by PRESENT_COUNT_FILE at every swap's second tick
 * and at exit, so a measuring script can read frames per second without changing the program. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

static unsigned long presented;

static void writeCount(void) {
    const char* file = getenv("PRESENT_COUNT_FILE");
    if (!file) return;
    FILE* f = fopen(file, "w");
    if (!f) return;
    fprintf(f, "%lu\n", presented);
    fclose(f);
}

void SDL_GL_SwapWindow(void* window) {
    static void (*real)(void*);
    if (!real) {
        real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
        atexit(writeCount);
    }
    real(window);
    if (++presented % 30 == 0) writeCount();
}
