// A property-list value: none, bool, integer, real, string, array or dictionary, with the
// lenient scalar conversions the game relies on (a number stored under "ID" read as text).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace nest {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>; // ordered, so written files are deterministic

class Value {
public:
    enum class Type { None, Bool, Integer, Real, String, Vector, Map };

    Value() = default;
    Value(bool v);
    Value(int v);
    Value(int64_t v);
    Value(double v);
    Value(float v); // stored as the double nearest to the float's shortest decimal text
    Value(const char* v);
    Value(std::string v);
    Value(ValueVector v);
    Value(ValueMap v);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::None; }

    // Scalar conversions. Numbers, bools and numeric strings convert into each other;
    // anything that does not convert (an array, a map, a non-numeric string) reads as 0 / false / "".
    bool asBool() const;
    int asInt() const;           // clamped to the int range
    int64_t asInt64() const;     // reals truncate toward zero, clamped
    float asFloat() const;
    double asDouble() const;
    std::string asString() const; // integers in decimal, reals in the shortest text that reads back

    // The contained array / dictionary; a shared empty one when the value holds something else.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;

    // Same type and same content (an integer 1 and a real 1.0 differ).
    bool operator==(const Value& other) const;

private:
    void clear();
    void copyFrom(const Value& other);
    void moveFrom(Value& other) noexcept;

    Type type_ = Type::None;
    union {
        bool b_;
        int64_t i_ = 0;
        double d_;
    };
    std::string s_;
    std::unique_ptr<ValueVector> vector_;
    std::unique_ptr<ValueMap> map_;
};

// Name of a type for log lines ("dictionary", "array", ...).
const char* valueTypeName(Value::Type type);

} // namespace nest
