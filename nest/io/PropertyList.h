// Reading and writing XML property lists (plist/dict/array/key/string/integer/real/true/false;
// date and data are read as strings). The reader never crashes on any bytes.
#pragma once

#include <string>
#include <vector>

#include "nest/base/Value.h"

namespace nest {

// Deepest nesting of dictionaries and arrays that a property list may have.
constexpr int kMaxPropertyListDepth = 64;

// Parses a property list. Malformed XML, an unknown element, a bad number, a document that is
// not a <plist> or that nests deeper than kMaxPropertyListDepth gives an empty value and one log
// line naming `nameForLog`.
Value parsePropertyList(const std::string& text, const std::string& nameForLog);

// Same, without logging: on failure returns an empty value and sets `error` to the reason;
// on success clears `error`. For callers that write their own log line.
Value parsePropertyListQuietly(const std::string& text, std::string& error);

// Same as parsePropertyListQuietly, but where the document holds a dictionary its entries are
// read one by one: an entry that does not read (a broken value, a key without a value, a value
// without a key) is left out and described in `dropped` (by its key where it has one), and the
// others are kept. `error` is set only when nothing can be read (malformed XML, no <plist>, text
// between the entries); then `dropped` is empty.
Value parseDictionaryKeepingGoodEntries(const std::string& text, std::string& error,
                                        std::vector<std::string>& dropped);

// The value as a property-list document. Empty values inside arrays and dictionaries are
// left out (the format has no null).
std::string writePropertyList(const Value& value);

} // namespace nest
