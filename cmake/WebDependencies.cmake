# Third-party code for the WebAssembly build, which cannot link the system's native libraries:
# pugixml compiled from Debian's source package (unpacked by tools/web/pugixml-source), and
# the header-only stb from the system's include folder.
set(PUGIXML_SOURCE_DIR "${PROJECT_SOURCE_DIR}/build/deps/pugixml/src" CACHE PATH "pugixml's src folder")
if(NOT EXISTS "${PUGIXML_SOURCE_DIR}/pugixml.cpp")
  message(FATAL_ERROR "pugixml's source is missing; run tools/web/pugixml-source first (./play --web does)")
endif()
add_library(pugixml_web STATIC "${PUGIXML_SOURCE_DIR}/pugixml.cpp")
target_include_directories(pugixml_web SYSTEM PUBLIC "${PUGIXML_SOURCE_DIR}")
add_library(pugixml::pugixml ALIAS pugixml_web)

# The system folder is outside Emscripten's sysroot, so the search must not be re-rooted.
find_path(STB_INCLUDE_DIR stb_image.h PATHS /usr/local/include /usr/include PATH_SUFFIXES stb
          NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH REQUIRED)
