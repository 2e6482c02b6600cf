// The leak check at a program's exit copes with a loaded library's thread-local block that glibc
// put on the heap, wherever the heap puts it. 16 bytes past a page boundary is the place where the
// sanitizer, guessing, once took its own chunk header for glibc's record of the block and crashed.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

TEST(LeakCheck, ALoadedLibrarysThreadLocalBlockJustPastAPageBoundaryLetsTheProgramExitCleanly) {
    void* library = dlopen(THREAD_LOCAL_LIBRARY, RTLD_NOW);
    ASSERT_NE(library, nullptr) << dlerror();
    auto blockOfThisThread = reinterpret_cast<void* (*)()>(dlsym(library, "thread_local_block"));
    ASSERT_NE(blockOfThisThread, nullptr);

    // The block is 16 bytes, so it comes from the heap's 16-byte chunks, which are handed out
    // 32 bytes apart in address order: take chunks until the next one lands 16 bytes past a page.
    std::vector<void*> taken;
    taken.reserve(1 << 16); // reserved up front: growing would take chunks of the same size
    for (size_t i = 0; i < taken.capacity(); ++i) {
        taken.push_back(std::malloc(16));
        if ((reinterpret_cast<uintptr_t>(taken.back()) + 32) % 4096 == 16) break;
    }
    void* block = blockOfThisThread();
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 4096, 16u) << "the block is not where this test needs it";
    for (void* p : taken) std::free(p);
    // What is tested happens after this: the leak check at exit must neither crash nor report.
}

} // namespace
