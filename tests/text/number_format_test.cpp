#include "text/number_format.h"

#include "tests/support/test_names.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

using coil::format_picture;
using coil::free_item;
using coil::free_number;

constexpr float nan_value = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

struct FieldCase {
    const char* picture;
    float value;
    const char* expected;
};

void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << '"' << c.picture << "\" " << c.value << " -> \"" << c.expected << '"';
}

class OneField : public testing::TestWithParam<FieldCase> {};

TEST_P(OneField, FillsTheField) {
    const FieldCase& c = GetParam();
    EXPECT_EQ(format_picture(c.picture, {c.value}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    RightAlignedRounding, OneField,
    testing::Values(FieldCase{"##.##", 0.5f, " 0.50"},        // zero before the point
                    FieldCase{"###.#", -5.25f, " -5.3"},      // half away from zero, sign inside
                    FieldCase{"####.###", 12.5f, "  12.500"}, // trailing zeros kept
                    FieldCase{"##.####", 0.0f, " 0.0000"}, FieldCase{"##.##", -0.5f, "-0.50"},
                    FieldCase{"###", 0.4f, "  0"}, // no point: units digit stays
                    FieldCase{"###", 0.5f, "  1"}, FieldCase{"###", -0.5f, " -1"},
                    FieldCase{"###", 300.0f, "300"}, FieldCase{"##.##", 99.994f, "99.99"}),
    [](const auto& info) { return coil::test_names::text_name(info.param.picture) + "_" + coil::test_names::number_name(info.param.value); });

// The float nearest 2.675 is 2.67499995 and the one nearest 999.995 is 999.994995; rounding
// works on the shortest decimal text, so both round up as typed. Binary rounding would give
// 2.67 and 999.99.
INSTANTIATE_TEST_SUITE_P(ShortestDecimalDigits, OneField,
                         testing::Values(FieldCase{"#.##", 2.675f, "2.68"},
                                         FieldCase{"#.##", 0.125f, "0.13"},
                                         FieldCase{"##.#", 0.35f, " 0.4"},
                                         FieldCase{"#####.#,", 999.995f, "1,000.00"}),
    [](const auto& info) { return coil::test_names::text_name(info.param.picture) + "_" + coil::test_names::number_name(info.param.value); });

// Negative values that round to zero print without a sign; a sign that fills the only
// integer position pushes out the filler zero, not the value.
INSTANTIATE_TEST_SUITE_P(SignOfSmallValues, OneField,
                         testing::Values(FieldCase{"#.##", -0.004f, "0.00"},
                                         FieldCase{"###", -0.4f, "  0"},
                                         FieldCase{"#.##", -0.005f, "-.01"},
                                         FieldCase{"#.##", -0.5f, "-.50"}),
    [](const auto& info) { return coil::test_names::text_name(info.param.picture) + "_" + coil::test_names::number_name(info.param.value); });

// A trailing "," adds one decimal position, is not printed and turns on thousands
// separators, each taking one integer position.
INSTANTIATE_TEST_SUITE_P(
    Thousands, OneField,
    testing::Values(FieldCase{"###.#,", 123.456f, "123.46"},
                    FieldCase{"###.#,", 1234.56f, "% 1234.56"}, // 4 digits + separator > 3
                    FieldCase{"#####.#,", 1234.56f, "1,234.56"},
                    FieldCase{"#####.#,", 12345.6f, "% 12345.6"}, // 5 digits + separator > 5
                    FieldCase{"#####.#,", -1234.5f, "%-1234.5"},  // sign + 4 + separator > 5
                    FieldCase{"#####.#,", 999.994f, "  999.99"},
                    FieldCase{"#.###,", 0.12345f, "0.1235"}, FieldCase{"##.##,", 5.0f, " 5.000"},
                    FieldCase{"#,###", 1234.0f, "1,234"}, // a comma among the integer positions
                    FieldCase{"#,###", 12345.0f, "% 12345"}),
    [](const auto& info) { return coil::test_names::text_name(info.param.picture) + "_" + coil::test_names::number_name(info.param.value); });

INSTANTIATE_TEST_SUITE_P(
    Overflow, OneField,
    testing::Values(FieldCase{"#####.#", 123456.7f, "% 123457"}, // free form: 6 digits
                    FieldCase{"##.##", 99.996f, "% 99.996"},     // rounding carries to 100.00
                    FieldCase{"##.##", -9.999f, "%-9.999"},      // -10.00 needs 3 positions
                    FieldCase{"###.#", -100.0f, "%-100"}, FieldCase{"####.###", 1e30f, "% 1E+30"}),
    [](const auto& info) { return coil::test_names::text_name(info.param.picture) + "_" + coil::test_names::number_name(info.param.value); });

// Not finite: "---" right-aligned; a narrower field still gets all three dashes.
INSTANTIATE_TEST_SUITE_P(NotFinite, OneField,
                         testing::Values(FieldCase{"##.##", nan_value, "  ---"},
                                         FieldCase{"##.##", -infinity, "  ---"},
                                         FieldCase{"###", infinity, "---"},
                                         FieldCase{"#", nan_value, "---"}),
    [](const auto& info) { return coil::test_names::text_name(info.param.picture) + "_" + coil::test_names::number_name(info.param.value); });

TEST(PictureLine, LiteralTextAroundTheFieldsIsKept) {
    // Full-width text, "[", "、" and the "1." of an item number are not field characters.
    EXPECT_EQ(format_picture("      エア物性温度(顕)=##.##[℃]、(潜)=##.##[℃]", {12.345f, 8.5f}),
              "      エア物性温度(顕)=12.35[℃]、(潜)= 8.50[℃]");
    EXPECT_EQ(format_picture("     1.交換熱量------------------- Q =#####.#[kcal/h]", {4321.06f}),
              "     1.交換熱量------------------- Q = 4321.1[kcal/h]");
    EXPECT_EQ(
        format_picture("    16.熱交換器外寸法H×W×L-- ###×###×#### [mm]", {300.0f, 450.0f, 1000.0f}),
        "    16.熱交換器外寸法H×W×L-- 300×450×1000 [mm]");
    EXPECT_EQ(format_picture("Cm=###.#,    ・フィン側 Cf=###.#[kcal/mhc]", {320.0f, 196.0f}),
              "Cm=320.00    ・フィン側 Cf=196.0[kcal/mhc]");
}

TEST(PictureLine, OverflowMovesTheRestOfTheLineRight) {
    EXPECT_EQ(format_picture("Q =#####.#[kcal/h] Q1=##.#", {123456.0f, 1.0f}),
              "Q =% 123456[kcal/h] Q1= 1.0");
    EXPECT_EQ(format_picture("A=#B=#", {nan_value, 2.0f}), "A=---B=2");
}

TEST(PictureLine, FieldsAndValuesThatDoNotPair) {
    // No field: the picture itself, whatever values come with it.
    EXPECT_EQ(format_picture("NO FIELD. 1,2", {}), "NO FIELD. 1,2");
    EXPECT_EQ(format_picture("NO FIELD. 1,2", {5.0f}), "NO FIELD. 1,2");
    // Values run out: the line ends before the first field without one.
    EXPECT_EQ(format_picture("A=##.# B=##.# C", {1.0f}), "A= 1.0 B=");
    // Extra values are ignored; the picture's tail is printed.
    EXPECT_EQ(format_picture("A=##.#[m]", {1.0f, 2.0f}), "A= 1.0[m]");
    // A second point ends the field.
    EXPECT_EQ(format_picture("T=##.#.", {1.25f}), "T= 1.3.");
    // The span overload fills the same way.
    const std::vector<float> values{1.5f, -2.25f};
    EXPECT_EQ(format_picture("#.# ##.##", values), "1.5 -2.25");
}

struct FreeCase {
    float value;
    const char* expected;
};

void PrintTo(const FreeCase& c, std::ostream* os) {
    *os << c.value << " -> \"" << c.expected << '"';
}

class FreeNumber : public testing::TestWithParam<FreeCase> {};

TEST_P(FreeNumber, Text) {
    EXPECT_EQ(free_number(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    PlainDecimal, FreeNumber,
    testing::Values(FreeCase{0.0f, " 0"}, FreeCase{-0.0f, " 0"}, FreeCase{500.0f, " 500"},
                    FreeCase{0.5f, " .5"}, FreeCase{0.25f, " .25"}, FreeCase{12.5f, " 12.5"},
                    FreeCase{0.0001f, " .0001"}, FreeCase{-3.25f, "-3.25"}, FreeCase{77.0f, " 77"},
                    FreeCase{2.675f, " 2.675"},
                    FreeCase{123456.7f, " 123457"}, // six significant digits
                    FreeCase{999999.4f, " 999999"}, FreeCase{0.123456f, " .123456"},
                    FreeCase{0.000001f, " .000001"}, // six digits after the point
                    FreeCase{-0.1234567f, "-.123457"}),
    [](const auto& info) { return coil::test_names::number_name(info.param.value); });

// 12.34565f holds 12.3456497 and 123.4565f holds 123.456497: the shortest digits end in 5 and
// round up; binary rounding would give 12.3456 and 123.456.
INSTANTIATE_TEST_SUITE_P(ShortestDecimalDigits, FreeNumber,
                         testing::Values(FreeCase{12.34565f, " 12.3457"},
                                         FreeCase{123.4565f, " 123.457"},
                                         FreeCase{-12.34565f, "-12.3457"}),
    [](const auto& info) { return coil::test_names::number_name(info.param.value); });

INSTANTIATE_TEST_SUITE_P(
    Exponent, FreeNumber,
    testing::Values(FreeCase{2e6f, " 2E+06"}, FreeCase{1e6f, " 1E+06"},
                    FreeCase{999999.5f, " 1E+06"}, // rounds to a million
                    FreeCase{1234567.0f, " 1.23457E+06"},
                    FreeCase{0.0000012f, " 1.2E-06"},     // seven digits after the point
                    FreeCase{0.0123457f, " 1.23457E-02"}, // likewise
                    FreeCase{-2.5e-7f, "-2.5E-07"},
                    FreeCase{std::numeric_limits<float>::max(), " 3.40282E+38"},
                    FreeCase{std::numeric_limits<float>::denorm_min(), " 1E-45"}),
    [](const auto& info) { return coil::test_names::number_name(info.param.value); });

INSTANTIATE_TEST_SUITE_P(NotFinite, FreeNumber,
                         testing::Values(FreeCase{nan_value, "---"}, FreeCase{infinity, "---"},
                                         FreeCase{-infinity, "---"}),
    [](const auto& info) { return coil::test_names::number_name(info.param.value); });

TEST(FreeItem, IsTheFreeFormAndOneBlank) {
    EXPECT_EQ(free_item(500.0f), " 500 ");
    EXPECT_EQ(free_item(-1.5f), "-1.5 ");
    EXPECT_EQ(free_item(0.0001f), " .0001 ");
}

} // namespace
