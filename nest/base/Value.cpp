// Property-list values and their conversions.
#include "nest/base/Value.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "nest/base/RealText.h"

namespace nest {

namespace {

// Stores one of seven kinds of value and converts between them on request. A type tag picks the
// live field: bool, integer and real share a union, text has its own string, and arrays and
// dictionaries sit on the heap. Reads switch on the tag first; text goes through parseNumber, so
// the numeric conversions agree on what counts as a number. Copying, moving and clearing keep the
// tag and its field in step.
const ValueVector& emptyVector() {
    static const ValueVector v;
    return v;
}

const ValueMap& emptyMap() {
    static const ValueMap m;
    return m;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Casting a double that does not fit is undefined in C++, so NaN becomes 0 and the rest is pinned
// to the nearest end: 1e20 gives 9223372036854775807.
int64_t clampToInt64(double d) {
    if (std::isnan(d)) return 0;
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double limit = 9223372036854775808.0;
    if (d >= limit) return std::numeric_limits<int64_t>::max();
    // Strictly below, because -2^63 itself fits.
    if (d < -limit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

// A string read as a number: a whole integer, else a real, else (for words) a bool.
struct Parsed {
    bool isInteger = false;
    int64_t integer = 0;
    // Filled for integers as well, so asDouble can read it without looking at isInteger.
    double real = 0;
};

// The whole trimmed text has to be used up. "42" is an integer, "1e3" the real 1000, "Yes" the
// integer 1, and "12abc" or blank text gives nothing.
std::optional<Parsed> parseNumber(std::string_view text) {
    std::string_view s = trim(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    const char* end = s.data() + s.size();
    Parsed p;
    auto [iend, ierr] = std::from_chars(s.data(), end, p.integer);
    if (ierr == std::errc() && iend == end) {
        p.isInteger = true;
        p.real = static_cast<double>(p.integer);
        return p;
    }
    // A whole number too big for int64_t also lands here: 99999999999999999999 becomes the real
    // 1e20.
    auto [dend, derr] = readReal(s.data(), end, p.real);
    if (derr == std::errc() && dend == end) return p;
    if (derr == std::errc::result_out_of_range && dend == end) {
        p.real = (s.front() == '-') ? -std::numeric_limits<double>::infinity()
                                    : std::numeric_limits<double>::infinity();
        return p;
    }
    if (equalsNoCase(s, "true") || equalsNoCase(s, "yes")) return Parsed{true, 1, 1.0};
    if (equalsNoCase(s, "false") || equalsNoCase(s, "no")) return Parsed{true, 0, 0.0};
    return std::nullopt;
}

} // namespace

const char* valueTypeName(Value::Type type) {
    switch (type) {
    case Value::Type::None: return "nothing";
    case Value::Type::Bool: return "bool";
    case Value::Type::Integer: return "integer";
    case Value::Type::Real: return "real";
    case Value::Type::String: return "string";
    case Value::Type::Vector: return "array";
    case Value::Type::Map: return "dictionary";
    }
    // Reached only when type holds no named enumerator.
    return "?";
}

// Each scalar constructor writes the union member that matches its tag; reading another one would
// be undefined.
Value::Value(bool v) : type_(Type::Bool) { b_ = v; }
Value::Value(int v) : type_(Type::Integer) { i_ = v; }
Value::Value(int64_t v) : type_(Type::Integer) { i_ = v; }
Value::Value(double v) : type_(Type::Real) { d_ = v; }
Value::Value(float v) : type_(Type::Real) {
    // Keep the float's own shortest decimal (0.1f becomes 0.1, not 0.100000001490116), so it
    // reads and writes as the number that was meant; as a float it is the same value.
    char buffer[32];
    auto [end, err] = writeReal(buffer, buffer + sizeof buffer, v);
    // The plain widening stays in place if the text round trip fails.
    d_ = v;
    if (err == std::errc()) readReal(buffer, end, d_);
}
// A null pointer gives an empty string, not a None value.
Value::Value(const char* v) : type_(Type::String), s_(v ? v : "") {}
Value::Value(std::string v) : type_(Type::String), s_(std::move(v)) {}
Value::Value(ValueVector v) : type_(Type::Vector), vector_(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : type_(Type::Map), map_(std::make_unique<ValueMap>(std::move(v))) {}

Value::Value(const Value& other) { copyFrom(other); }
Value::Value(Value&& other) noexcept { moveFrom(other); }
Value::~Value() = default;

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        Value copy(other); // copy first: `other` may live inside this value
        // moveFrom sets only the field of the new type, so an old array or text must be dropped
        // first.
        clear();
        moveFrom(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        Value taken(std::move(other)); // `other` may live inside this value
        clear();
        moveFrom(taken);
    }
    return *this;
}

void Value::clear() {
    type_ = Type::None;
    i_ = 0;
    s_.clear();
    vector_.reset();
    map_.reset();
}

// Expects an empty target. Arrays and dictionaries are copied in depth, as copying their elements
// comes back through here.
void Value::copyFrom(const Value& other) {
    type_ = other.type_;
    switch (type_) {
    case Type::Bool: b_ = other.b_; break;
    case Type::Integer: i_ = other.i_; break;
    case Type::Real: d_ = other.d_; break;
    case Type::String: s_ = other.s_; break;
    case Type::Vector: vector_ = std::make_unique<ValueVector>(*other.vector_); break;
    case Type::Map: map_ = std::make_unique<ValueMap>(*other.map_); break;
    case Type::None: break;
    }
}

void Value::moveFrom(Value& other) noexcept {
    type_ = other.type_;
    switch (type_) {
    case Type::Bool: b_ = other.b_; break;
    case Type::Integer: i_ = other.i_; break;
    case Type::Real: d_ = other.d_; break;
    case Type::String: s_ = std::move(other.s_); break;
    case Type::Vector: vector_ = std::move(other.vector_); break;
    case Type::Map: map_ = std::move(other.map_); break;
    case Type::None: break;
    }
    // Leaves the source as None. Keeping the Vector or Map tag with its pointer gone would make
    // asValueVector or asValueMap follow null.
    other.clear();
}

bool Value::asBool() const {
    switch (type_) {
    case Type::Bool: return b_;
    case Type::Integer: return i_ != 0;
    // NaN differs from 0.0, so it has to be ruled out by name.
    case Type::Real: return d_ != 0.0 && !std::isnan(d_);
    case Type::String: {
        auto p = parseNumber(s_);
        return p && (p->isInteger ? p->integer != 0 : p->real != 0.0);
    }
    default: return false;
    }
}

int64_t Value::asInt64() const {
    switch (type_) {
    case Type::Bool: return b_ ? 1 : 0;
    case Type::Integer: return i_;
    case Type::Real: return clampToInt64(d_);
    case Type::String: {
        auto p = parseNumber(s_);
        if (!p) return 0;
        // The text "2.9" gives 2, and "1e20" the largest int64_t.
        return p->isInteger ? p->integer : clampToInt64(p->real);
    }
    default: return 0;
    }
}

int Value::asInt() const {
    int64_t v = asInt64();
    // Clamped, not wrapped: 3000000000 becomes 2147483647 where int has 32 bits.
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

double Value::asDouble() const {
    switch (type_) {
    case Type::Bool: return b_ ? 1.0 : 0.0;
    // Beyond 2^53 a double cannot hold every integer, so the result may be rounded.
    case Type::Integer: return static_cast<double>(i_);
    case Type::Real: return d_;
    case Type::String: {
        auto p = parseNumber(s_);
        return p ? p->real : 0.0;
    }
    default: return 0.0;
    }
}

float Value::asFloat() const { return static_cast<float>(asDouble()); }

std::string Value::asString() const {
    switch (type_) {
    case Type::Bool: return b_ ? "true" : "false";
    case Type::Integer: return std::to_string(i_);
    case Type::Real: {
        char buffer[64];
        // The real 1.0 comes out as "1", so its text alone no longer tells it from an integer.
        auto [end, err] = writeReal(buffer, buffer + sizeof buffer, d_);
        return err == std::errc() ? std::string(buffer, end) : std::string();
    }
    case Type::String: return s_;
    default: return std::string();
    }
}

// When the type matches, the reference points into this value, so it goes stale once the value is
// assigned to or destroyed.
const ValueVector& Value::asValueVector() const { return type_ == Type::Vector ? *vector_ : emptyVector(); }
const ValueMap& Value::asValueMap() const { return type_ == Type::Map ? *map_ : emptyMap(); }

bool Value::operator==(const Value& other) const {
    if (type_ != other.type_) return false;
    switch (type_) {
    case Type::None: return true;
    case Type::Bool: return b_ == other.b_;
    case Type::Integer: return i_ == other.i_;
    // NaN is unequal even to itself, so a value holding it never equals its own copy.
    case Type::Real: return d_ == other.d_;
    case Type::String: return s_ == other.s_;
    case Type::Vector: return *vector_ == *other.vector_;
    case Type::Map: return *map_ == *other.map_;
    }
    return false;
}

} // namespace nest
