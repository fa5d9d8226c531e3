// The on-screen result listing in both unit systems, from hand-made result sets.
#include "output/texts.h"
#include "tests/support/sample_result.h"
#include "tests/support/text_lines.h"

#include "tests/support/test_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace coil {
namespace {

// Collects the printed lines; the listing uses nothing but whole lines.
class LineArea : public TextArea {
  public:
    // Every callback appends here in call order, so positions and the total count are what the
    // tests check. The three overrides that the listing is not expected to call leave a marker
    // instead of being ignored: one stray call would add an entry, shift the rows after it and
    // break the size checks.
    std::vector<std::string> lines;
    void clear() override { lines.push_back("<clear>"); }
    void print_line(std::string_view text) override { lines.emplace_back(text); }
    void locate(int, int) override { lines.push_back("<locate>"); }
    void print_number(std::string_view, float) override { lines.push_back("<number>"); }
};

using test_support::dry_result;
using test_support::line_with;
using test_support::wet_result;

// The unit system is taken from r.input.UnitSys, not from an argument, so a test picks the SI
// layout by setting that input to 2 before calling this. The language argument is left at its
// default, which gives the Japanese rows.
std::vector<std::string> listing(const ResultSet& r) {
    LineArea area;
    print_result_listing(r, area);
    return area.lines;
}

// Plain substring search, used below to show that a row is absent. A misspelt part would also be
// absent, so it has to match the printed text exactly, full-width characters included.
bool has_line_with(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// third is the text expected at lines[2]. When the code prints no pass line, the air temperature
// row moves up into that place, and the test looks for it there.
struct PassCase {
    float PassCode;
    const char* third; // nullptr: no pass line
};

class PassLine : public testing::TestWithParam<PassCase> {};

TEST_P(PassLine, FollowsTheBlankLineOrIsLeftOut) {
    ResultSet r = wet_result();
    r.input.PassCode = GetParam().PassCode;
    const auto lines = listing(r);
    // Stops the test before the fixed positions below are read, since indexing past the end of the
    // vector is undefined.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], " [OUT PUT] ");
    EXPECT_EQ(lines[1], "");
    if (GetParam().third)
        EXPECT_EQ(lines[2], GetParam().third);
    else
        EXPECT_EQ(lines[2], "      エア物性温度(顕)=25.10[℃]、(潜)=19.30[℃]");
}

// The blanks in these texts are a mix of ASCII and full-width ones and are compared byte for byte,
// so retyping them breaks the match. Code 2.5 shows that a fraction is neither rounded nor cut to
// a neighbouring pass code: it prints no pass line, as 0 and 4 do.
INSTANTIATE_TEST_SUITE_P(
    PassCodes, PassLine,
    testing::Values(PassCase{1, "             　　　　　　　　・冷媒流路：1パス"},
                    PassCase{2, "        　　　　　　　     　・冷媒流路：縦直列パス"},
                    PassCase{3, "         　　　　　　　  　  ・冷媒流路：縦2列毎直列パス"},
                    PassCase{0, nullptr}, PassCase{4, nullptr}, PassCase{2.5f, nullptr}),
    [](const auto& info) { return "PassCode" + coil::test_names::number_name(info.param.PassCode); });

TEST(ResultListing, WetRunShowsBothZonesAndEnthalpiesButNoFinLine) {
    const auto lines = listing(wet_result());
    EXPECT_EQ(lines.size(), 37u); // every line but the fin line
    EXPECT_EQ(line_with(lines, "冷媒物性温度"),
              "      冷媒物性温度(顕)= 9.60[℃]、(潜)= 8.50[℃]"); // Tsm - 273
    EXPECT_EQ(line_with(lines, "E1="), "      湿り空気の入側エンタルピー   E1= 15.20 [kcal/kg]");
    EXPECT_EQ(line_with(lines, "E2="), "      湿り空気の出側エンタルピー   E2= 10.10 [kcal/kg]");
    EXPECT_EQ(line_with(lines, "Tw="), "    14.伝熱管壁温度--- Tw= 10.1(潜域)  12.3(顕域) [℃]");
    EXPECT_FALSE(has_line_with(lines, "フィン潜熱部"));
    EXPECT_EQ(lines.back(), "    16.熱交換器外寸法H×W×L-- 200× 44× 500 [mm]");
}

TEST(ResultListing, AllDryRunLeavesOutEnthalpiesAndPrintsTheFinLine) {
    const auto lines = listing(dry_result());
    // One less than the wet run: the two enthalpy rows go (37 - 2 = 35) and the fin row comes in
    // (36).
    EXPECT_EQ(lines.size(), 36u);
    // The separator belongs to the dry-zone half of the row, so it still closes the row when the
    // wet-zone half is left out.
    EXPECT_EQ(line_with(lines, "エア物性温度"), "      エア物性温度(顕)=25.10[℃]、");
    EXPECT_EQ(line_with(lines, "冷媒物性温度"), "      冷媒物性温度(顕)= 9.60[℃]、");
    EXPECT_FALSE(has_line_with(lines, "E1="));
    EXPECT_FALSE(has_line_with(lines, "E2="));
    EXPECT_EQ(line_with(lines, "NHC="), "      潜熱部伝熱管流れ方向の列数 - NHC= 0.00  [-]");
    EXPECT_EQ(line_with(lines, "Q2 ="), "       潜熱交換熱量--------------- Q2 =    0.0[kcal/h]");
    // The wet wall is not left out in a dry run. It shows 0.0 here and 273.0 in the SI all-dry
    // test, 273 apart like the dry wall's 12.3 and 285.3.
    EXPECT_EQ(line_with(lines, "Tw="), "    14.伝熱管壁温度--- Tw=  0.0(潜域)  12.3(顕域) [℃]");
    // Eta, then Tfd - 273 and Tcd - 273 of the dry zone, just before the dimensions
    EXPECT_EQ(lines[lines.size() - 2],
              "    15フィン潜熱部(Fin効率=0.85 温度=17.0℃ カラー部温度=13.0(K)");
}

struct CoefficientCase {
    float UnitSys;
    float KC;
    const char* expected;
};

class DryAirCoefficient : public testing::TestWithParam<CoefficientCase> {};

// Had = Ha / KC (SI: Ha x 1.163 / KC); a KC left at 0 shows Ha undivided.
TEST_P(DryAirCoefficient, DividesByKCUnlessItIsZero) {
    // Ha comes from the sample as 90, so KC = 1.5 gives 90 / 1.5 = 60.0. UnitSys belongs to the
    // input, whereas KC is a value of the result itself.
    ResultSet r = wet_result();
    r.input.UnitSys = GetParam().UnitSys;
    r.KC = GetParam().KC;
    EXPECT_EQ(line_with(listing(r), "Had="), GetParam().expected);
}

// The zero cases cover the branch that avoids a division by zero. With KC = 0 the SI row still has
// its unit conversion, so 104.67 prints as 104.7.
INSTANTIATE_TEST_SUITE_P(
    UnitsAndKC, DryAirCoefficient,
    testing::Values(
        CoefficientCase{1, 1.5f, "     5.シェル側乾き熱伝達率------ Had= 60.0  [kcal/m2hC]"},
        CoefficientCase{1, 0, "     5.シェル側乾き熱伝達率------ Had= 90.0  [kcal/m2hC]"},
        // 90 x 1.163 = 104.67; / 1.5 = 69.78
        CoefficientCase{2, 1.5f, "     5.シェル側乾き熱伝達率------ Had= 69.8  [W/m2K]"},
        CoefficientCase{2, 0, "     5.シェル側乾き熱伝達率------ Had=104.7  [W/m2K]"}),
    [](const auto& info) { return std::string(info.param.UnitSys == 1 ? "OldUnits" : "Si") + "_KC" + coil::test_names::number_name(info.param.KC); });

TEST(ResultListing, SiVariantConvertsOnTheWayOut) {
    ResultSet r = wet_result();
    r.input.UnitSys = 2;
    // Values picked to give round results: 12.5 + 273 = 285.50, 8600 / 860 = 10.00 and 20 + 273 =
    // 293.0.
    r.Twp = 12.5f, r.Q = 8600, r.TamDry = 20;
    r.Dh = 0.8f * 46.2f; // Hfg 46.2 kcal/kg entered with X = 0.2
    const auto lines = listing(r);
    // The SI listing opens with three blank rows in place of the heading and has the composition
    // row before the last. An exact count is needed because rows 37 and 38 are read by position.
    ASSERT_EQ(lines.size(), 39u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "      エア物性温度(顕)=293.0[K]、(潜)=292.3[K]"); // Tam + 273
    // Unlike the air temperatures, these are held in kelvin and print as they stand; the old
    // listing takes 273 off, so 282.6 here is 9.6 there.
    EXPECT_EQ(lines[4], "      冷媒物性温度(顕)=282.6[K]、(潜)=281.5[K]");
    EXPECT_EQ(line_with(lines, "Twp="), "      空気の凝縮開始飽和温度 ----- Twp=285.50 [K]");
    // 15.2 x 4.187 = 63.64
    EXPECT_EQ(line_with(lines, "E1="), "      飽和水蒸気入側エンタルピー 　E1= 63.64 [kJ/kg]");
    EXPECT_EQ(line_with(lines, " Q ="),
              "     1.交換熱量------------------- Q = 10.00[kW]"); // / 860
    EXPECT_EQ(line_with(lines, "T2L="), "        潜熱域ｼｪﾙ側流体出側温度-- T2L=288.2  [K]");
    // 2100 x 1.163 = 2442.3
    EXPECT_EQ(line_with(lines, "Hsd="), "　 　4.冷媒側熱伝達率(管外dry) -- Hsd= 2442.3 [W/m2K]");
    EXPECT_EQ(line_with(lines, "KC="), "       シェル側湿り熱伝達率増分-- KC=1.500  [-]");
    // 0.0523 kgf/cm2 x 0.1 = 0.00523 MPa
    EXPECT_EQ(line_with(lines, "Dps="), "　 　9.冷媒側圧力損失------------ Dps=0.0052[MPa]");
    // 0.8 x 46.2 = 36.96 kcal/kg; x 4.186 = 154.71 kJ/kg
    EXPECT_EQ(line_with(lines, "Dh="), "  　★ 冷媒飽和蒸気エンタルピー差 Dh=154.71[kJ/kg]");
    EXPECT_EQ(line_with(lines, "Tw="), "    14.伝熱管壁温度--- Tw=283.1(潜域)、 285.3(顕域) [K]");
    // the composition between the wall temperatures and the dimensions, in percent
    EXPECT_EQ(lines[37], "     ・エア組成(W%)　 N2=76.00、O2=20.00、CO2= 2.00  H2O= 2.00");
    EXPECT_EQ(lines[38], "    16.熱交換器外寸法H×W×L-- 200× 44× 500 [mm]");
    EXPECT_FALSE(has_line_with(lines, "[OUT PUT]"));
    EXPECT_FALSE(has_line_with(lines, "冷媒流路"));
}

TEST(ResultListing, SiAllDryRunHasNoFinLineAndNoEnthalpies) {
    ResultSet r = dry_result();
    r.input.UnitSys = 2;
    const auto lines = listing(r);
    // Two less than the wet SI run's 39, for the two enthalpy rows. SI has no fin row in either
    // run, so nothing makes up for them.
    EXPECT_EQ(lines.size(), 37u);
    EXPECT_EQ(lines[3], "      エア物性温度(顕)=298.1[K]、");
    EXPECT_FALSE(has_line_with(lines, "フィン潜熱部"));
    EXPECT_FALSE(has_line_with(lines, "E1="));
    EXPECT_FALSE(has_line_with(lines, "E2="));
    EXPECT_EQ(line_with(lines, "Tw="), "    14.伝熱管壁温度--- Tw=273.0(潜域)、 285.3(顕域) [K]");
}

TEST(ResultListing, ValueTooLargeForItsFieldOverflowsAndPushesTheLine) {
    ResultSet r = wet_result();
    r.Q = 123456;
    // An overflowing value is not cut: a percent sign marks it, then the number follows in free
    // form, with a blank for its sign and without the field's one decimal. The unit is pushed to
    // the right.
    EXPECT_EQ(line_with(listing(r), " Q ="),
              "     1.交換熱量------------------- Q =% 123456[kcal/h]");
}

} // namespace
} // namespace coil
