// Property-list reader (on pugixml) and writer.
#include "nest/io/PropertyList.h"

#include <charconv>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

#include <pugixml.hpp>

#include "nest/base/Log.h"
#include "nest/base/RealText.h"

namespace nest {

namespace {

// Turns XML property-list text into a Value tree and a Value tree back into such text. Parsing has
// two stages: topValue() loads the XML and finds the single element inside the root, then a Reader
// walks down from it, with read() choosing by element name and the container readers calling
// read() again. A failure travels up as an empty optional while the first reason stays in the
// Reader, and finish() turns the two into a return value and an `error` string. Writing is one
// recursive pass of writeValue() that appends to a shared output string.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The result is a view into the caller's characters, so it must not outlive the string passed in.
std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Quotes a piece of document text for an error message, cut short if long.
std::string quote(std::string_view s) {
    // Counted in bytes: a text of 40 is quoted whole, one of 41 shows its first 40 followed by
    // three dots.
    constexpr size_t kMax = 40;
    std::string out = "\"";
    out.append(s.substr(0, kMax));
    if (s.size() > kMax) out += "...";
    out += "\"";
    return out;
}

// Holds one piece of state, the reason of the first failure, so each document gets a Reader of its
// own.
class Reader {
public:
    // Empty until something fails; finish() passes it on to the caller.
    std::string error;

    // `depth` is the number of containers around this node. Only dict and array raise it, so a
    // scalar directly inside the deepest permitted container still reads.
    std::optional<Value> read(const pugi::xml_node& node, int depth) {
        const char* name = node.name();
        if (std::strcmp(name, "dict") == 0) return readDict(node, depth + 1);
        if (std::strcmp(name, "array") == 0) return readArray(node, depth + 1);
        if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0) {
            auto text = textOf(node);
            if (!text) return std::nullopt;
            // Only "date" starts with 'd' here. A date loses the blanks around it, while a string
            // keeps every one, since they may be part of the value.
            if (name[0] == 'd') return Value(std::string(trim(*text)));
            return Value(std::move(*text));
        }
        if (std::strcmp(name, "data") == 0) {
            auto text = textOf(node);
            if (!text) return std::nullopt;
            // The encoded text is not decoded; just the line breaks and indentation that may be
            // spread through it are taken out.
            std::string compact;
            for (char c : *text)
                if (!isSpace(c)) compact += c;
            return Value(std::move(compact));
        }
        if (std::strcmp(name, "integer") == 0) return readInteger(node);
        if (std::strcmp(name, "real") == 0) return readReal(node);
        if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
            auto text = textOf(node);
            if (!text) return std::nullopt;
            // Blank content passes, so a <true> element holding one space still reads as true.
            if (!trim(*text).empty()) return fail(std::string("<") + name + "> with content");
            return Value(name[0] == 't');
        }
        return fail("unknown element <" + std::string(name) + ">");
    }

    // The top dictionary of a settings-like document, entry by entry: an entry that does not
    // read (a broken value, a key without one, a value without a key) is left out and named in
    // `dropped`; the others are kept. Text between the entries still fails the whole dictionary.
    std::optional<Value> readDictKeepingGoodEntries(const pugi::xml_node& node, std::vector<std::string>& dropped) {
        // The one failure that gives up the whole dictionary. It is tested before any entry is
        // read, so `dropped` has gained nothing by then.
        if (!onlyElements(node)) return std::nullopt;
        ValueMap map;
        auto nextElement = [](pugi::xml_node n) {
            while (n && n.type() != pugi::node_element) n = n.next_sibling();
            return n;
        };
        for (pugi::xml_node child = nextElement(node.first_child()); child; child = nextElement(child.next_sibling())) {
            if (std::strcmp(child.name(), "key") != 0) {
                // The loop moves on by one element only, so after a stray value the next <key> is
                // still found.
                dropped.push_back("<" + std::string(child.name()) + "> without a key");
                continue;
            }
            auto key = textOf(child);
            pugi::xml_node valueNode = nextElement(child.next_sibling());
            // A <key> that follows directly is the start of the next entry, not this one's value:
            // with key a, key b, true, a is dropped and b reads as true.
            const bool hasValue = valueNode && std::strcmp(valueNode.name(), "key") != 0;
            if (!key) {
                // fail() keeps the first reason it is given, so the reason of a dropped entry is
                // cleared to leave nothing stale for those that follow.
                error.clear();
                dropped.push_back("a key holding elements");
                // Steps over the value of the unusable key, which would otherwise be reported a
                // second time as a value without a key.
                if (hasValue) child = valueNode;
                continue;
            }
            if (!hasValue) {
                dropped.push_back(*key);
                continue;
            }
            // Moved before the value is read, so that a value that fails is stepped over as well.
            child = valueNode;
            // Depth 1 counts this dictionary as the first level, the same as read() starting at 0
            // does, so both ways of reading share one nesting limit.
            auto value = read(valueNode, 1);
            if (!value) {
                error.clear();
                dropped.push_back(*key);
                continue;
            }
            // With a repeated key the last value that reads wins; a broken repeat is listed in
            // `dropped` but leaves the earlier value in place.
            map[*key] = std::move(*value);
        }
        return Value(std::move(map));
    }

private:
    // Returns nullopt_t so that functions with different optional results can all return it
    // directly. The first reason stays, so the innermost cause is not replaced on the way up.
    std::nullopt_t fail(std::string reason) {
        if (error.empty()) error = std::move(reason);
        return std::nullopt;
    }

    // The character data of a leaf element; child elements are an error.
    std::optional<std::string> textOf(const pugi::xml_node& node) {
        // Plain text and CDATA sections are separate nodes and are joined in document order. An
        // element without content gives an empty string, which is a success and not a failure.
        std::string text;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
                text += child.value();
            else if (child.type() == pugi::node_element)
                return fail("element <" + std::string(child.name()) + "> inside <" + node.name() + ">");
        }
        return text;
    }

    // Containers may hold only elements (and blank text between them).
    bool onlyElements(const pugi::xml_node& node) {
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) &&
                !trim(child.value()).empty()) {
                fail("text " + quote(trim(child.value())) + " inside <" + node.name() + ">");
                return false;
            }
        }
        return true;
    }

    // Strict counterpart of readDictKeepingGoodEntries(): one bad key or value fails this
    // dictionary and, through the returned nullopt, everything around it.
    std::optional<Value> readDict(const pugi::xml_node& node, int depth) {
        // Bounds the recursion, so a deeply nested document ends in an error and not in an
        // exhausted stack. Level 64 passes and 65 fails; the message spells the number out and has
        // to change together with kMaxPropertyListDepth.
        if (depth > kMaxPropertyListDepth) return fail("nested deeper than 64 levels");
        if (!onlyElements(node)) return std::nullopt;
        ValueMap map;
        pugi::xml_node child = node.first_child();
        auto nextElement = [](pugi::xml_node n) {
            while (n && n.type() != pugi::node_element) n = n.next_sibling();
            return n;
        };
        for (child = nextElement(child); child; child = nextElement(child.next_sibling())) {
            if (std::strcmp(child.name(), "key") != 0)
                return fail(std::string("<") + child.name() + "> where a <key> was expected");
            auto key = textOf(child);
            if (!key) return std::nullopt;
            pugi::xml_node valueNode = nextElement(child.next_sibling());
            if (!valueNode) return fail("key " + quote(*key) + " has no value");
            // A second <key> in the value's place also lands here, and read() refuses it as an
            // unknown element.
            auto value = read(valueNode, depth);
            if (!value) return std::nullopt;
            // A repeated key replaces the earlier value.
            map[*key] = std::move(*value);
            // Leaves the loop on the value, so its next step lands on the following key.
            child = valueNode;
        }
        return Value(std::move(map));
    }

    // Items keep their document order, and one that fails makes the whole array fail.
    std::optional<Value> readArray(const pugi::xml_node& node, int depth) {
        if (depth > kMaxPropertyListDepth) return fail("nested deeper than 64 levels");
        if (!onlyElements(node)) return std::nullopt;
        ValueVector vector;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            auto value = read(child, depth);
            if (!value) return std::nullopt;
            vector.push_back(std::move(*value));
        }
        return Value(std::move(vector));
    }

    std::optional<Value> readInteger(const pugi::xml_node& node) {
        auto text = textOf(node);
        if (!text) return std::nullopt;
        std::string_view s = trim(*text);
        // std::from_chars takes a minus sign but no plus sign, so a leading plus is removed first.
        if (!s.empty() && s.front() == '+') s.remove_prefix(1);
        int64_t v = 0;
        auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), v);
        // The number must use up the whole trimmed text: "12ab" stops at the 'a' and fails. A
        // number too big for 64 bits fails too, unlike in readReal(), which saturates.
        if (s.empty() || err != std::errc() || end != s.data() + s.size())
            return fail("bad integer " + quote(*text));
        return Value(v);
    }

    std::optional<Value> readReal(const pugi::xml_node& node) {
        auto text = textOf(node);
        if (!text) return std::nullopt;
        std::string_view s = trim(*text);
        if (!s.empty() && s.front() == '+') s.remove_prefix(1);
        double v = 0;
        // The namespace has to be spelled out, because inside the class the plain name means this
        // member function.
        auto [end, err] = nest::readReal(s.data(), s.data() + s.size(), v);
        // Tested ahead of the range error, so text with trailing characters is refused even when
        // its number is out of range.
        if (s.empty() || end != s.data() + s.size()) return fail("bad real " + quote(*text));
        if (err == std::errc::result_out_of_range) {
            // Beyond the range of a double: strtod saturates to infinity or zero with the sign.
            v = std::strtod(std::string(s).c_str(), nullptr);
        } else if (err != std::errc()) {
            return fail("bad real " + quote(*text));
        }
        return Value(v);
    }
};

size_t lineOfOffset(const std::string& text, ptrdiff_t offset) {
    size_t line = 1;
    size_t end = offset < 0 ? 0 : std::min(text.size(), static_cast<size_t>(offset));
    for (size_t i = 0; i < end; ++i)
        if (text[i] == '\n') ++line;
    return line;
}

// Works character by character, so the '&' of an entity just written is not escaped again. Quotes
// stay as they are because the result goes between tags, never into an attribute.
void escapeInto(std::string& out, const std::string& text) {
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\r': out += "&#13;"; break; // a raw CR would read back as a line feed
        default: out += c;
        }
    }
}

// Writes one value on lines of its own, indented by `indent` tabs and ended by a line feed.
void writeValue(std::string& out, const Value& value, int indent) {
    out.append(static_cast<size_t>(indent), '\t');
    switch (value.getType()) {
    // Callers leave null values out before calling, so this case has nothing to write.
    case Value::Type::None: break;
    case Value::Type::Bool: out += value.asBool() ? "<true/>" : "<false/>"; break;
    case Value::Type::Integer: out += "<integer>" + value.asString() + "</integer>"; break;
    case Value::Type::Real: out += "<real>" + value.asString() + "</real>"; break;
    case Value::Type::String:
        // No line break or indent goes between the tags, since the reader would take it as part of
        // the string.
        out += "<string>";
        escapeInto(out, value.asString());
        out += "</string>";
        break;
    case Value::Type::Vector:
        if (value.asValueVector().empty()) {
            out += "<array/>";
            break;
        }
        out += "<array>\n";
        for (const Value& item : value.asValueVector())
            if (!item.isNull()) writeValue(out, item, indent + 1);
        out.append(static_cast<size_t>(indent), '\t');
        out += "</array>";
        break;
    case Value::Type::Map:
        if (value.asValueMap().empty()) {
            out += "<dict/>";
            break;
        }
        out += "<dict>\n";
        for (const auto& [key, item] : value.asValueMap()) {
            // Skipped before the key is written, because a key without a value would make
            // readDict() fail.
            if (item.isNull()) continue;
            out.append(static_cast<size_t>(indent + 1), '\t');
            out += "<key>";
            escapeInto(out, key);
            out += "</key>\n";
            writeValue(out, item, indent + 1);
        }
        out.append(static_cast<size_t>(indent), '\t');
        out += "</dict>";
        break;
    }
    out += "\n";
}

} // namespace

namespace {

// Parses the document and finds the one value inside its <plist>; a null node with `error` set
// if there is none.
pugi::xml_node topValue(pugi::xml_document& doc, const std::string& text, std::string& error) {
    error.clear();
    if (text.empty()) {
        error = "empty file";
        return {};
    }
    // The extra flag keeps blank text that is an element's only child, so a <string> of two spaces
    // reads back as two spaces and not as empty.
    unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), options);
    if (!result) {
        error = std::string("malformed XML (") + result.description() + ") at line " +
                std::to_string(lineOfOffset(text, result.offset));
        return {};
    }
    pugi::xml_node root;
    for (pugi::xml_node child = doc.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        // pugixml does not itself insist on a single root, so this is checked here.
        if (root) {
            error = "more than one root element";
            return {};
        }
        root = child;
    }
    if (!root) {
        error = "no root element";
        return {};
    }
    if (std::strcmp(root.name(), "plist") != 0) {
        error = "root element is <" + std::string(root.name()) + ">, expected <plist>";
        return {};
    }
    pugi::xml_node top;
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) {
            if (top) {
                error = "more than one value in <plist>";
                return {};
            }
            top = child;
        } else if (!trim(child.value()).empty()) {
            error = "text " + quote(trim(child.value())) + " inside <plist>";
            return {};
        }
    }
    if (!top) error = "<plist> holds no value";
    return top;
}

// A set `error` is the sign of failure for callers. On success it is left as topValue() cleared
// it.
Value finish(Reader& reader, std::optional<Value> value, std::string& error) {
    if (!value) {
        error = reader.error.empty() ? "unreadable" : reader.error;
        return Value();
    }
    return std::move(*value);
}

} // namespace

Value parsePropertyListQuietly(const std::string& text, std::string& error) {
    // Owns the tree that the nodes refer to, so it has to live until reading is finished.
    pugi::xml_document doc;
    pugi::xml_node top = topValue(doc, text, error);
    if (!top) return Value();
    Reader reader;
    return finish(reader, reader.read(top, 0), error);
}

Value parseDictionaryKeepingGoodEntries(const std::string& text, std::string& error,
                                        std::vector<std::string>& dropped) {
    dropped.clear();
    pugi::xml_document doc;
    pugi::xml_node top = topValue(doc, text, error);
    if (!top) return Value();
    Reader reader;
    // A top value of another kind is read strictly, all or nothing, and `dropped` stays empty.
    if (std::strcmp(top.name(), "dict") != 0) return finish(reader, reader.read(top, 0), error);
    Value value = finish(reader, reader.readDictKeepingGoodEntries(top, dropped), error);
    if (!error.empty()) dropped.clear();
    return value;
}

// Adds only the logging; success writes no line.
Value parsePropertyList(const std::string& text, const std::string& nameForLog) {
    std::string error;
    Value value = parsePropertyListQuietly(text, error);
    if (!error.empty()) log("plist \"%s\": %s", nameForLog.c_str(), error.c_str());
    return value;
}

std::string writePropertyList(const Value& value) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    // A null value gives a <plist> with nothing in it, which the parser rejects as holding no
    // value.
    if (!value.isNull()) writeValue(out, value, 0);
    out += "</plist>\n";
    return out;
}

} // namespace nest
