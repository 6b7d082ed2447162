/*
 * Checks the reading of numbers and the trimming of blanks. A number must take up the whole text,
 * so a blank, a plus sign or a trailing letter gives nothing, while leading zeros and a point at
 * either end pass.
 */
#include "base/text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmora {
namespace {

TEST(TextTest, ANumberIsReadWholeOrNotAtAll) {
    const std::pair<const char*, double> numbers[] = {
        {"42", 42},
        {"-7", -7},
        {"007", 7},
        {"0", 0},
        {"1234567890", 1234567890},
        {"123456789012345", 123456789012345.0},
        {"12345678901234567", 12345678901234567.0},
        {"2147483648", 2147483648.0},
        {"-2.5", -2.5},
        {"1e3", 1000},
        {"0.1", 0.1},
        {"-0.46", -0.46},
        {"0.3000000000001", 0.3000000000001},
        {"98765.4321098765", 98765.4321098765},
        {"12345678901234.56", 12345678901234.56},
        {"1.", 1},
        {".5", 0.5},
    };
    // Compared without tolerance: the result must be the very double that the compiler makes of
    // the same digits.
    for (const auto& [text, value] : numbers) EXPECT_EQ(parseNumber(text), value) << text;
    // -0 equals 0 in a comparison, so only the sign bit can tell them apart.
    for (const char* zero : {"-0", "-0.0"}) EXPECT_TRUE(std::signbit(parseNumber(zero).value())) << zero;

    for (const char* text : {"", "-", " 1", "1 ", "12abc", "1.2.3", "1.-2", "+3", "0x10", "inf", "nan", "1e400"}) {
        EXPECT_EQ(parseNumber(text), std::nullopt) << text;
    }
}

TEST(TextTest, TrimmingTakesBlanksFromBothEndsOnly) {
    EXPECT_EQ(trim(" \t a b\r\n"), "a b");
    EXPECT_EQ(trim(" \n "), "");
    EXPECT_EQ(trim("x"), "x");
}

}  // namespace
}  // namespace velmora
