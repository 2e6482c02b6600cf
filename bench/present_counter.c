/* Preloaded into the program by bench/window_pacing: counts presented frames (buffer swaps)
 * and writes the count to the file named by PRESENT_COUNT_FILE at every swap and at exit (a
 * new file renamed over the old, so a reader never sees half of one), so a measuring script can
 * read frames per second without changing the program. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

static unsigned long presented;

static void writeCount(void) {
    const char* file = getenv("PRESENT_COUNT_FILE");
    if (!file) return;
    char next[4096];
    if (snprintf(next, sizeof next, "%s.next", file) >= (int)sizeof next) return;
    FILE* f = fopen(next, "w");
    if (!f) return;
    fprintf(f, "%lu\n", presented);
    fclose(f);
    rename(next, file);
}

void SDL_GL_SwapWindow(void* window) {
    static void (*real)(void*);
    if (!real) {
        real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
        atexit(writeCount);
    }
    real(window);
    ++presented;
    writeCount();
}
