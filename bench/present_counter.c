/* Preloaded into the program by bench/window_pacing and bench/room_pacing: counts presented
 * frames and writes the count to the file named by PRESENT_COUNT_FILE at every one and at exit (a
 * new file renamed over the old, so a reader never sees half of one), so a measuring script can
 * read frames per second without changing the program.
 *
 * A frame is presented by a buffer swap, or, where the window is given only the rectangles that
 * changed, by the X images the software GL driver puts on the window for them: a run of those
 * outside a swap, within 8 ms of each other (half a frame at 60 a second), counts as one frame. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static unsigned long presented;
static int swapping;
static double lastImage = -1;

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

static void* next(const char* name) {
    static int registered;
    if (!registered) {
        registered = 1;
        atexit(writeCount);
    }
    return dlsym(RTLD_NEXT, name);
}

void SDL_GL_SwapWindow(void* window) {
    static void (*real)(void*);
    if (!real) real = (void (*)(void*))next("SDL_GL_SwapWindow");
    swapping = 1;
    real(window);
    swapping = 0;
    ++presented;
    writeCount();
}

/* An image put on the window outside a swap: the first of a frame's rectangles starts a frame. */
static void imagePut(void) {
    if (swapping) return;
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    const double now = (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
    const int newFrame = lastImage < 0 || now - lastImage > 0.008;
    lastImage = now;
    if (!newFrame) return;
    ++presented;
    writeCount();
}

typedef int (*PutImage)(void*, unsigned long, void*, void*, int, int, int, int, unsigned, unsigned);
typedef int (*ShmPutImage)(void*, unsigned long, void*, void*, int, int, int, int, unsigned, unsigned, int);

int XPutImage(void* display, unsigned long drawable, void* gc, void* image, int srcX, int srcY, int x, int y,
              unsigned width, unsigned height) {
    static PutImage real;
    if (!real) real = (PutImage)next("XPutImage");
    imagePut();
    return real(display, drawable, gc, image, srcX, srcY, x, y, width, height);
}

int XShmPutImage(void* display, unsigned long drawable, void* gc, void* image, int srcX, int srcY, int x, int y,
                 unsigned width, unsigned height, int sendEvent) {
    static ShmPutImage real;
    if (!real) real = (ShmPutImage)next("XShmPutImage");
    imagePut();
    return real(display, drawable, gc, image, srcX, srcY, x, y, width, height, sendEvent);
}
