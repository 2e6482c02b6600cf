/* A library with thread-local data of its own: loaded with dlopen, its block for each thread is
   allocated by glibc, on the heap, when the thread first touches it. */
static __thread long block[2];

void* thread_local_block(void) { return block; }
