// libFuzzer target for the property-list reader: any bytes must parse or be rejected without a
// crash, and whatever is accepted must survive its own write/read round trip. Not part of CI.
// Build and run (clang only), from the project root:
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I. tests/fuzz/PropertyListFuzzer.cpp \
//     nest/io/PropertyList.cpp nest/base/Value.cpp nest/base/Log.cpp -lpugixml -o build/plist_fuzz
//   (Log.cpp only links: the quiet reader never logs)
//   build/plist_fuzz -max_total_time=60 tests/fixtures/io
#include <cstdint>
#include <cstdlib>
#include <string>

#include "nest/io/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    nest::Value value = nest::parsePropertyListQuietly(text, error);
    if (!error.empty()) {
        if (!value.isNull()) std::abort(); // a rejected document must give nothing
        return 0;
    }
    std::string written = nest::writePropertyList(value);
    nest::Value again = nest::parsePropertyListQuietly(written, error);
    if (!error.empty() || nest::writePropertyList(again) != written) std::abort();
    return 0;
}
