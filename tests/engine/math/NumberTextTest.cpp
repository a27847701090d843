/*
 * Checks that numbers survive the trip to text and back, whatever the process locale. Shortest
 * chooses a compact text that still reads back to the same value, Fixed prints a given number of
 * decimals, and Parse reads a whole text and reports Ok, OutOfRange or Invalid. Tables pin the
 * exact texts and verdicts, and a sweep over float bit patterns joins Shortest to Parse. Float and
 * double have separate results for the same number, so the type of a literal or output variable
 * decides what a case tests.
 */
#include "engine/math/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "engine/math/BitCast.h"

using engine::BitCast;
using engine::NumberText;
using Parsed = engine::NumberText::Parsed;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// Negating this flips only its sign bit, which is how the tables obtain the "-nan" cases.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(NumberTextTest, ShortestFloatTable) {
    struct Case {
        float value;
        const char* expected;
    };
    // The whole text is what counts as length: "0.0001" has 6 characters against 5 for "1e-04", so
    // scientific wins, while "0.000123" and "1.23e-04" both have 8, so fixed is kept.
    const Case cases[] = {
        {0.1f, "0.1"},
        {1.5f, "1.5"},
        {100.f, "100"},
        {0.f, "0"},
        {-0.f, "-0"},
        {0.000123f, "0.000123"},
        // Scientific once it is shorter; fixed wins a tie.
        {1e7f, "1e+07"},
        {0.0001f, "1e-04"},
        {1e20f, "1e+20"},
        {3.4e38f, "3.4e+38"},
        {123456.f, "123456"},
        {-1234567.f, "-1234567"},
        // A whole number in fixed form prints its exact value, not the shortest digits
        // padded with zeros (those would read "123456790").
        {123456789.f, "123456792"},
        {16777216.f, "16777216"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        // Just above a power of two the interval that reads back is narrower below the
        // value: the nearest 8-digit decimal (…774e-29) misses it, the next one fits.
        {std::ldexp(1.f, -96), "1.2621775e-29"},
        {std::ldexp(1.f, 87), "1.5474251e+26"},
        {kInf, "inf"},
        {-kInf, "-inf"},
        {kNaN, "nan"},
        {-kNaN, "-nan"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberText::Shortest(c.value), c.expected) << c.expected;
}

TEST(NumberTextTest, ShortestDoubleTable) {
    struct Case {
        double value;
        const char* expected;
    };
    // Some literals are already rounded before Shortest sees them: 9007199254740993 is 2^53 + 1,
    // which a double cannot hold, so it arrives as ...992. The last row widens 0.1f, which exposes
    // the float's own error because a double needs more digits to identify that value.
    const Case cases[] = {
        {0.1, "0.1"},
        {1e23, "1e+23"},
        {1e22, "1e+22"},
        {123456789.0, "123456789"},
        {123456789012345678.0, "123456789012345680"},
        {9007199254740993.0, "9007199254740992"},
        {1e-5, "1e-05"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::ldexp(1.0, -1016), "1.424047269444609e-306"},
        {static_cast<double>(0.1f), "0.10000000149011612"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberText::Shortest(c.value), c.expected) << c.expected;
}

// Every float of a sweep through the bit patterns reads back bit for bit.
TEST(NumberTextTest, ShortestReadsBackExactly) {
    // The counter needs 64 bits: a 32-bit one would wrap before exceeding 0xffffffff and the loop
    // would not end. The stride visits about 14,300 patterns spread over both signs and the
    // exponents.
    for (std::uint64_t bits = 0; bits <= 0xffffffffu; bits += 300007u) {
        const float value = BitCast<float>(static_cast<std::uint32_t>(bits));
        // The text "nan" does not carry the payload bits, so a bitwise comparison could not hold
        // for those patterns.
        if (!std::isfinite(value)) continue;
        const std::string text = NumberText::Shortest(value);
        float back = 0.f;
        ASSERT_EQ(NumberText::Parse(text, back), Parsed::Ok) << text;
        // Bits are compared rather than values, because 0 == -0 would hide a lost sign.
        ASSERT_EQ(BitCast<std::uint32_t>(back), static_cast<std::uint32_t>(bits)) << text;
        // Widening to double is exact, so the same value also exercises the double overload, which
        // usually has to write more digits.
        const double wide = value;
        double wideBack = 0.0;
        ASSERT_EQ(NumberText::Parse(NumberText::Shortest(wide), wideBack), Parsed::Ok);
        ASSERT_EQ(wideBack, wide) << NumberText::Shortest(wide);
    }
}

TEST(NumberTextTest, FixedRoundsTheExactValueTiesToEven) {
    struct Case {
        double value;
        int decimals;
        const char* expected;
    };
    // 2.5, 0.125 and 0.375 are exact in binary and therefore true ties, going to the even last
    // digit: 0.125 gives 0.12 and 0.375 gives 0.38. A value that rounds to zero keeps its minus
    // sign, a negative count of decimals acts as 0, and non-finite values ignore the count.
    const Case cases[] = {
        {2.5, 0, "2"},
        {3.5, 0, "4"},
        {0.125, 2, "0.12"},
        {0.375, 2, "0.38"},
        // The floats 2.345f and 0.1f lie a little above 2.345 and 0.1.
        {2.345f, 2, "2.35"},
        {2.345f, 3, "2.345"},
        {0.1f, 9, "0.100000001"},
        {-0.001, 2, "-0.00"},
        {1e20f, 0, "100000002004087734272"},
        {7.25, -3, "7"},
        {1234567.5, 1, "1234567.5"},
        {kInf, 2, "inf"},
        {-kNaN, 2, "-nan"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberText::Fixed(c.value, c.decimals), c.expected) << c.expected;
    // The largest float has 39 digits before the point, so this also checks that a long text is
    // neither cut short nor filled up with zeros.
    EXPECT_EQ(NumberText::Fixed(std::numeric_limits<float>::max(), 2),
              "340282346638528859811704183484516925440.00");
}

TEST(NumberTextTest, ParseTable) {
    struct Case {
        const char* text;
        Parsed expected;
        double value;  // for Ok
    };
    // A nonzero number too small for a double is OutOfRange rather than a silent zero, yet
    // "0e999999" is Ok because its digits are zero whatever the exponent. Leading blanks, a plus
    // sign, hex and trailing characters are all Invalid.
    const Case cases[] = {
        {"0.1", Parsed::Ok, 0.1},
        {"-2.5e3", Parsed::Ok, -2500.0},
        {"1E5", Parsed::Ok, 1e5},
        {".5", Parsed::Ok, 0.5},
        {"5.", Parsed::Ok, 5.0},
        {"00012", Parsed::Ok, 12.0},
        {"4e-320", Parsed::Ok, 4e-320},  // a denormal is in range
        {"0e999999", Parsed::Ok, 0.0},
        {"9007199254740993", Parsed::Ok, 9007199254740992.0},  // the tie goes to even
        {"1e400", Parsed::OutOfRange, 0},
        {"-1e400", Parsed::OutOfRange, 0},
        {"1e-400", Parsed::OutOfRange, 0},
        {"", Parsed::Invalid, 0},
        {"-", Parsed::Invalid, 0},
        {".", Parsed::Invalid, 0},
        {"+1", Parsed::Invalid, 0},
        {" 1", Parsed::Invalid, 0},
        {"1 ", Parsed::Invalid, 0},
        {"0x10", Parsed::Invalid, 0},
        {"1e", Parsed::Invalid, 0},
        {"1e+", Parsed::Invalid, 0},
        {"1.5e3x", Parsed::Invalid, 0},
        {"1,5", Parsed::Invalid, 0},
        {"nan(", Parsed::Invalid, 0},
        {"infinit", Parsed::Invalid, 0},
    };
    for (const Case& c : cases) {
        // None of the texts spells -7, so finding it afterwards proves that a failed parse left
        // the output alone.
        double value = -7.0;
        EXPECT_EQ(NumberText::Parse(c.text, value), c.expected) << "'" << c.text << "'";
        EXPECT_EQ(value, c.expected == Parsed::Ok ? c.value : -7.0) << "'" << c.text << "'";
    }
    // A text stops at its view's end, not at a terminating NUL.
    double value = 0.0;
    EXPECT_EQ(NumberText::Parse(std::string_view("1.25", 3), value), Parsed::Ok);
    EXPECT_EQ(value, 1.2);
}

TEST(NumberTextTest, ParseFloatRangeAndNonFinite) {
    float value = 0.f;
    EXPECT_EQ(NumberText::Parse("3.4028235e38", value), Parsed::Ok);
    EXPECT_EQ(value, std::numeric_limits<float>::max());
    // The largest float is about 3.40282347e38. 3.4028235e38 still rounds down to it, while
    // 3.4028236e38 lies past the halfway point to the next power of two and overflows.
    EXPECT_EQ(NumberText::Parse("3.4028236e38", value), Parsed::OutOfRange);
    // The smallest float is about 1.4e-45, so 1e-46 would round to zero and is refused, whereas
    // 1e-40 below is a denormal and accepted.
    EXPECT_EQ(NumberText::Parse("1e-46", value), Parsed::OutOfRange);
    EXPECT_EQ(NumberText::Parse("4e-320", value), Parsed::OutOfRange);  // fine as a double
    EXPECT_EQ(NumberText::Parse("1e-40", value), Parsed::Ok);
    EXPECT_EQ(NumberText::Parse("0.1", value), Parsed::Ok);
    EXPECT_EQ(value, 0.1f);  // rounded once, to float, not through double

    for (const char* text : {"inf", "INF", "Infinity", "-inf"}) {
        ASSERT_EQ(NumberText::Parse(text, value), Parsed::Ok) << text;
        EXPECT_EQ(value, text[0] == '-' ? -kInf : kInf) << text;
    }
    for (const char* text : {"nan", "NaN", "-nan", "nan(12_ab)"}) {
        ASSERT_EQ(NumberText::Parse(text, value), Parsed::Ok) << text;
        EXPECT_TRUE(std::isnan(value)) << text;
        // A NaN compares unequal to everything, so its sign can only be read from the sign bit.
        EXPECT_EQ(std::signbit(value), text[0] == '-') << text;
    }
}

// A process locale with a decimal comma changes neither the texts nor what they read.
TEST(NumberTextTest, DotWhateverTheProcessLocale) {
    // A null name only queries the locale. The answer is copied into a string because later
    // setlocale calls may overwrite the buffer it points to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const char* found = nullptr;
    // Locale names vary between systems. A failed setlocale changes nothing, and the first success
    // stays in force for the checks below.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"})
        if (std::setlocale(LC_ALL, name)) {
            found = name;
            break;
        }
    if (!found) GTEST_SKIP() << "no decimal-comma C locale installed (tried de_DE, fr_FR)";
    // Confirms that the locale really uses a comma; otherwise the checks that follow would prove
    // nothing.
    EXPECT_STREQ(std::localeconv()->decimal_point, ",") << found;
    EXPECT_EQ(NumberText::Shortest(1234.5f), "1234.5");
    EXPECT_EQ(NumberText::Shortest(2.5e-7), "2.5e-07");
    EXPECT_EQ(NumberText::Fixed(1234.5, 2), "1234.50");
    double value = 0.0;
    EXPECT_EQ(NumberText::Parse("1234.5", value), Parsed::Ok);
    EXPECT_EQ(value, 1234.5);
    EXPECT_EQ(NumberText::Parse("1234,5", value), Parsed::Invalid);
    // The thread's locale is back as it was.
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
    // The locale belongs to the whole process, so it has to be restored for later tests. The
    // checks above use EXPECT, which lets a failing run still reach this line.
    std::setlocale(LC_ALL, previous.c_str());
}

}  // namespace
