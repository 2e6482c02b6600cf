// Default options of AddressSanitizer for every program of the sanitizer build. They apply however
// the program is started (by CTest, by another test, by hand); ASAN_OPTIONS still adds to them.
//
// intercept_tls_get_addr=0: the leak check must not guess where a loaded library's thread-local
// block lies. The GL driver keeps thread-local data in a library it loads, and glibc allocates that
// block with malloc. When the sanitizer's own heap puts such a block 16 bytes past a page boundary,
// the sanitizer takes the 16 bytes before it (its own chunk header) for glibc's record of the
// block's start and size, and the leak check at exit reads a range starting near address 0 and
// crashes ("Tracer caught signal 11", "LeakSanitizer has encountered a fatal error") after every
// test passed. Without the guess the block is still found, as the heap chunk it is, through the
// thread's table of blocks.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

// One leak that is not ours: in a windowed run SDL's X11 video talks to the session's D-Bus, and
// the system's D-Bus library keeps one block of about 1 KiB (grown by realloc inside the
// library) to the end without freeing it; this SDL has no way to ask the library to shut down.
// The block's stack has no frame outside that library, so the library's name is the narrowest
// rule there is. Headless runs (the tests, the soak) never use D-Bus: there it hides nothing.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
