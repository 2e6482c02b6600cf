// babybloom: the desktop program.
#include <cstdio>
#include <string>
#include <vector>

#include "DesktopLoop.h"
#include "Options.h"

// Turns the arguments after the program's name into options, then exits with 2 for a bad option, 0
// for help (which wins over version) or version, or the desktop loop's own result.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = parseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "babybloom: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("Baby Bloom %s\n", BABYBLOOM_VERSION);
        return 0;
    }
    return runDesktop(*options);
}
