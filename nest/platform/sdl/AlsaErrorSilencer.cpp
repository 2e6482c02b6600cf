// Reaches ALSA through the dynamic loader, as SDL itself does, so nothing links against it.
#include "nest/platform/sdl/AlsaErrorSilencer.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace nest {

namespace {
[[maybe_unused]] void quietHandler(const char*, int, const char*, int, const char*, ...) {}
} // namespace

void silenceAlsaErrors() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    // Kept loaded: SDL opens the same library later and must find the handler in place.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(quietHandler);
#endif
}

} // namespace nest
