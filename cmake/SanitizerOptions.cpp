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
