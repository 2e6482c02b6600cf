// libFuzzer target for the property-list reader: any bytes must parse or be rejected without a
// crash, whatever is accepted must survive its own write/read round trip, and the settings'
// entry-by-entry reading must agree with the strict one on every document the strict one takes.
// Built by the fuzz preset (clang); ./check runs it for a few seconds on tests/fixtures/io.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "nest/io/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    nest::Value value = nest::parsePropertyListQuietly(text, error);

    std::string salvageError;
    std::vector<std::string> dropped;
    nest::Value salvaged = nest::parseDictionaryKeepingGoodEntries(text, salvageError, dropped);
    if (!salvageError.empty() && (!salvaged.isNull() || !dropped.empty())) std::abort();
    if (error.empty()) {
        // A document read whole loses nothing entry by entry.
        if (!salvageError.empty() || !dropped.empty()) std::abort();
        if (nest::writePropertyList(salvaged) != nest::writePropertyList(value)) std::abort();
    } else {
        if (!value.isNull()) std::abort(); // a rejected document must give nothing
        // What the entry-by-entry reading kept is a good document of its own.
        if (salvageError.empty()) {
            std::string again;
            std::string kept = nest::writePropertyList(salvaged);
            if (nest::writePropertyList(nest::parsePropertyListQuietly(kept, again)) != kept || !again.empty())
                std::abort();
        }
        return 0;
    }
    std::string written = nest::writePropertyList(value);
    nest::Value again = nest::parsePropertyListQuietly(written, error);
    if (!error.empty() || nest::writePropertyList(again) != written) std::abort();
    return 0;
}
