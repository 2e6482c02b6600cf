# Debian 12 packages the build needs (sourced by ./play and ./check).
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config ccache
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libpugixml-dev libstb-dev libx11-dev
  libgl1-mesa-dri libegl1 libgles2)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev libmpg123-dev)
# Making the Debian package (./play --package: dpkg-shlibdeps, and file for finding the
# programs in it) and checking it (./check: lintian, desktop-file-validate, appstreamcli).
PACKAGE_PACKAGES=(dpkg-dev file)
PACKAGE_CHECK_PACKAGES=(lintian desktop-file-utils appstream)
# The fuzz targets (./check runs them briefly): clang and its libFuzzer and sanitizer runtimes.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# The web build and its browser tests (./play --web, ./check): Emscripten, Node.js with npm for
# playwright-core, Chromium, dpkg-dev for unpacking pugixml's source package, and brotli for the
# compressed copies of the site's files.
WEB_PACKAGES=(emscripten nodejs chromium dpkg-dev python3 brotli)
