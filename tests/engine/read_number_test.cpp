#include "engine/input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr float inf = std::numeric_limits<float>::infinity();

struct Case {
    std::string text;
    float expected;
};

// Every expected value is the float nearest to the number the text begins with.
const std::vector<Case> borders = {
    // blanks before and after
    {"500 ", 500.0f},
    {" 1278", 1278.0f},
    {"\t7", 7.0f},
    {"\u30008", 8.0f},      // full-width blank, then an ASCII digit
    {"\u3000 \t-2", -2.0f}, // any mix of blanks
    {"7 8", 7.0f},          // a blank ends the number
    // no number at all
    {"", 0.0f},
    {" ", 0.0f},
    {"\u3000\u3000", 0.0f},
    {"R407C相関式", 0.0f},
    {"--1", 0.0f},
    {"- 5", 0.0f}, // the sign must touch the digits
    {".", 0.0f},
    {"-", 0.0f},
    {"+.", 0.0f},
    // sign, point and digits
    {"-5.25", -5.25f},
    {"+3", 3.0f},
    {".5", 0.5f},
    {"-.5", -0.5f},
    {"5.", 5.0f},
    {"1.2.3", 1.2f},
    {"1,5", 1.0f},
    // exponents
    {"1E3", 1000.0f},
    {"1e", 1.0f},
    {"1E+", 1.0f},
    {"1e-", 1.0f},
    {"1ex", 1.0f},
    {"2e-3x", 0.002f},
    {"2.5E+2", 250.0f},
    {"1e3.5", 1000.0f},
    {"0e99999", 0.0f},
    // the full-width forms a Japanese input method types count as ASCII ones
    {"３０", 30.0f},
    {"１２３４５６７８９０", 1234567890.0f},
    {"－５．２５", -5.25f},
    {"＋３", 3.0f},
    {"．５", 0.5f},
    {"２Ｅ３", 2000.0f},
    {"２ｅ－３", 0.002f},
    {"１Ｅ＋２", 100.0f},
    {"3０.５", 30.5f},     // mixed with ASCII
    {"\u3000３０", 30.0f}, // after a full-width blank
    {"３０℃", 30.0f},      // the number still ends where it cannot continue
    {"３ ０", 3.0f},
    {"２Ｅ", 2.0f},
    {"１，５", 1.0f}, // the full-width comma is no point
    {"－－１", 0.0f},
    {"Ａ１", 0.0f},     // other full-width letters are letters
    {"\xEF\xBC", 0.0f}, // a cut-off full-width form
    {"1\xEF\xBC\x90", 10.0f},
    {"1\xEF\xBC", 1.0f},
};

// Where the number ends, for the headless calculator's warnings: in bytes of the text as typed.
TEST(ReadNumber, TellsWhereTheNumberEnds) {
    const std::vector<std::pair<std::string, std::size_t>> cases = {
        {"30", 2},      {"30C", 2},       {" 30 ", 3}, {"", 0},     {"abc", 0},
        {"1e", 1},      {"1e5x", 3},      {"-", 0},    {"３０", 6}, {"３０Ｃ", 6},
        {"\u30007", 4}, {"２ｅ－３", 12}, {"+.5", 3},
    };
    for (const auto& [text, end] : cases) {
        SCOPED_TRACE("text \"" + text + "\"");
        EXPECT_EQ(coil::read_leading_number(text).end, end);
        EXPECT_EQ(coil::read_leading_number(text).value, coil::read_number(text));
    }
}

TEST(ReadNumber, ReadsTheNumberTheTextBeginsWith) {
    for (const auto& c : borders) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        EXPECT_EQ(coil::read_number(c.text), c.expected);
    }
}

// Rounding happens once, from the decimal text to float.
TEST(ReadNumber, RoundsTheDecimalTextToTheNearestFloat) {
    EXPECT_EQ(coil::read_number("2.675"), 2.675f);
    // Just above the midpoint 1 + 2^-24 between 1 and the next float: a detour through double
    // lands exactly on the midpoint and then ties to even, down to 1.
    EXPECT_EQ(coil::read_number("1.00000005960464477539062500001"), 1.00000012f);
    EXPECT_EQ(coil::read_number("3.4028235e38"), std::numeric_limits<float>::max());
    EXPECT_EQ(coil::read_number("1.4e-45"), std::numeric_limits<float>::denorm_min());
}

// Beyond the float range a value reads as infinity of its sign, below it as zero; the leading
// zeros and the exponent together decide which side a text falls on.
TEST(ReadNumber, OutOfRangeReadsAsInfinityOrZero) {
    const std::vector<Case> cases = {
        {"1e39", inf},
        {"-1e39", -inf},
        {"1e99999999999999999999", inf},
        {"1e-50", 0.0f},
        {"-1e-50", 0.0f},
        {"0.00000000000000000000000000000000000000000000000001e90", inf},   // 1e40
        {"100000000000000000000000000000000000000000000000000e-100", 0.0f}, // 1e-50
        {"1e-99999999999999999999", 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        EXPECT_EQ(coil::read_number(c.text), c.expected);
    }
    EXPECT_TRUE(std::signbit(coil::read_number("-1e-50")));
}

} // namespace
