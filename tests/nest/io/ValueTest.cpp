// Value: the scalar conversions the game relies on, copies and equality.
#include <cmath>
#include <cstdlib>
#include <limits>

#include <gtest/gtest.h>

#include "nest/base/Value.h"

using nest::Value;
using nest::ValueMap;
using nest::ValueVector;

namespace {

// One row of the table below: a value and the result expected from each scalar accessor. asDouble
// also supplies the expected float, and a NaN there switches the loop to isnan checks; what just
// labels a failure.
struct ConversionCase {
    const char* what;
    Value value;
    bool asBool;
    int asInt;
    double asDouble;
    std::string asString;
};

} // namespace

TEST(Value, ScalarConversionsTable) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each accessor works from the stored value, not from another accessor's result: 0.5 is true
    // although its int is 0. Reals lose their fraction towards zero, so -2.75 gives -2, and
    // numbers too big for an int stop at its maximum. Text must be a number as a whole, apart from
    // outer spaces: " 12 " gives 12 but "12abc" gives 0.
    const ConversionCase cases[] = {
        {"true", Value(true), true, 1, 1.0, "true"},
        {"false", Value(false), false, 0, 0.0, "false"},
        {"int 7", Value(7), true, 7, 7.0, "7"},
        {"int 0", Value(0), false, 0, 0.0, "0"},
        {"int -3", Value(-3), true, -3, -3.0, "-3"},
        {"real 0.5", Value(0.5), true, 0, 0.5, "0.5"},
        {"real 2.75", Value(2.75), true, 2, 2.75, "2.75"},
        {"real -2.75 truncates", Value(-2.75), true, -2, -2.75, "-2.75"},
        {"real 1.0", Value(1.0), true, 1, 1.0, "1"},
        {"float 0.1", Value(0.1f), true, 0, 0.1, "0.1"},
        {"real 1e300 clamps", Value(1e300), true, std::numeric_limits<int>::max(), 1e300, "1e+300"},
        {"real NaN", Value(nan), false, 0, nan, "nan"},
        {"int64 2^40 clamps", Value(int64_t{1} << 40), true, std::numeric_limits<int>::max(), 1099511627776.0,
         "1099511627776"},
        {"string 12", Value("12"), true, 12, 12.0, "12"},
        {"string padded", Value(" 12 "), true, 12, 12.0, " 12 "},
        {"string +4", Value("+4"), true, 4, 4.0, "+4"},
        {"string 2.5", Value("2.5"), true, 2, 2.5, "2.5"},
        {"string -0.0", Value("-0.0"), false, 0, -0.0, "-0.0"},
        {"string true", Value("true"), true, 1, 1.0, "true"},
        {"string FALSE", Value("FALSE"), false, 0, 0.0, "FALSE"},
        {"string word", Value("abc"), false, 0, 0.0, "abc"},
        {"string 12abc", Value("12abc"), false, 0, 0.0, "12abc"},
        {"empty string", Value(""), false, 0, 0.0, ""},
        {"std::string", Value(std::string("x")), false, 0, 0.0, "x"},
        {"none", Value(), false, 0, 0.0, ""},
        {"array", Value(ValueVector{Value(1)}), false, 0, 0.0, ""},
        {"dict", Value(ValueMap{{"a", Value(1)}}), false, 0, 0.0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        // NaN is unequal even to itself, so the equality checks in the other branch would fail on
        // a correct result.
        if (std::isnan(c.asDouble)) {
            EXPECT_TRUE(std::isnan(c.value.asDouble()));
            EXPECT_TRUE(std::isnan(c.value.asFloat()));
        } else {
            // The match must be within four units in the last place. The float 0.1 row therefore
            // fails if the float is merely widened, since 0.1f as a double is about 0.1000000015.
            EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
            EXPECT_FLOAT_EQ(c.value.asFloat(), static_cast<float>(c.asDouble));
        }
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(Value, WideIntegersAndTypes) {
    // 2^40 fits in 64 bits, so it comes back exactly here, while asInt clamps the same value in
    // the table above.
    EXPECT_EQ(Value(int64_t{1} << 40).asInt64(), int64_t{1} << 40);
    EXPECT_EQ(Value(-1e300).asInt64(), std::numeric_limits<int64_t>::min());
    // The lowest int64 has no positive counterpart, so parsing the digits first and negating
    // afterwards would overflow on this text.
    EXPECT_EQ(Value("-9223372036854775808").asInt64(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(Value("99999999999999999999").asInt64(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Value(-5e9).asInt(), std::numeric_limits<int>::min());

    EXPECT_EQ(Value(true).getType(), Value::Type::Bool);
    EXPECT_EQ(Value(3).getType(), Value::Type::Integer);
    EXPECT_EQ(Value(3.0f).getType(), Value::Type::Real);
    EXPECT_EQ(Value("s").getType(), Value::Type::String);
    EXPECT_TRUE(Value().isNull());
    EXPECT_FALSE(Value(0).isNull());
}

TEST(Value, RealsPrintAsShortestTextThatReadsBack) {
    // Besides everyday fractions, the list holds two subnormals (-2.5e-310 and 5e-324) and the
    // largest finite double, where too few digits would read back as another number.
    for (double d : {0.1, 1.0 / 3.0, 123456.789, 1e-7, -2.5e-310, 5e-324, 1.7976931348623157e308}) {
        std::string text = Value(d).asString();
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), d) << text;
        // 24 characters hold the longest case: a sign, 17 digits, a point and an exponent such as
        // e-308. Plain decimal notation for 1.7976931348623157e308 would need over 300.
        EXPECT_LE(text.size(), 24u) << text;
    }
}

TEST(Value, ContainersCopyDeeplyAndWrongTypeGivesSharedEmpty) {
    Value inner(ValueMap{{"n", Value(1)}});
    Value outer(ValueVector{inner, Value("x")});
    Value copy = outer;
    // Replacing outer drops its hold on the vector, so the reads below work only if copy keeps the
    // contents alive by itself.
    outer = Value(5);
    ASSERT_EQ(copy.asValueVector().size(), 2u);
    EXPECT_EQ(copy.asValueVector()[0].asValueMap().at("n").asInt(), 1);

    // Assigning a value its own element must not read freed memory.
    copy = copy.asValueVector()[0];
    EXPECT_EQ(copy.asValueMap().at("n").asInt(), 1);
    Value moved(ValueVector{Value("a")});
    // The accessor returns a const reference, so the cast is needed to reach move assignment. The
    // source lies inside the vector that the target gives up, so its text has to be taken out
    // before that vector is destroyed.
    moved = std::move(const_cast<Value&>(moved.asValueVector()[0]));
    EXPECT_EQ(moved.asString(), "a");

    EXPECT_TRUE(Value(3).asValueMap().empty());
    EXPECT_TRUE(Value(ValueMap{}).asValueVector().empty());
    // Both temporaries live until the end of the statement, so equal addresses mean one common
    // empty map and not a member of each value.
    EXPECT_EQ(&Value(3).asValueMap(), &Value("s").asValueMap());
}

TEST(Value, EqualityComparesTypeAndContent) {
    EXPECT_EQ(Value(1), Value(1));
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value(1), Value("1"));
    EXPECT_NE(Value(true), Value(1));
    EXPECT_EQ(Value(), Value());
    Value a(ValueMap{{"k", Value(ValueVector{Value(1), Value("two")})}});
    Value b(ValueMap{{"k", Value(ValueVector{Value(1), Value("two")})}});
    // Differs from a in one string, inside a vector inside a map, so the comparison has to go down
    // through both containers.
    Value c(ValueMap{{"k", Value(ValueVector{Value(1), Value("three")})}});
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}
