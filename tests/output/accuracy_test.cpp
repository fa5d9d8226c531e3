// The accuracy display: the duty by air, refrigerant and overall coefficients, the ratios, the
// condensation verdict, and the fields that have no value.
#include "text/number_format.h"
#include "output/texts.h"

#include "tests/support/test_names.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace coil {
namespace {

// Records each printed line at the column and row where it began.
class PlacedLines : public TextArea {
  public:
    std::map<std::pair<int, int>, std::string> at; // (row, column) -> text
    int clears = 0;
    int row = 0, column = 0;

    void clear() override {
        ++clears;
        at.clear();
        row = column = 0;
    }
    void print_line(std::string_view text) override {
        at[{row, column}] = std::string(text);
        ++row;
        column = 0;
    }
    void locate(int c, int r) override { column = c, row = r; }
    void print_number(std::string_view picture, float value) override {
        print_line(format_picture(picture, {value}));
    }
    std::string line(int r, int c) const {
        const auto found = at.find({r, c});
        return found == at.end() ? "<nothing>" : found->second;
    }
};

ResultSet wet_result() {
    ResultSet r;
    r.input.T1 = 303, r.input.Ts = 280, r.input.UnitSys = 1;
    r.wetZone = true;
    r.Q1 = 1800, r.Q2 = 1200, r.Q2K = 1201, r.T2L = 288.2f, r.Twp = 21.4f;
    r.Wg = 81.17f, r.Dh = 36.96f, r.Kid = 900, r.Ais = 0.08f;
    return r;
}

PlacedLines display(const ResultSet& r) {
    PlacedLines area;
    area.row = 30; // wherever the menu left the cursor
    print_accuracy_display(r, area);
    return area;
}

// The text of a field after its label, leading blanks removed.
std::string field(const std::string& line, const std::string& label) {
    const auto at = line.find(label);
    if (at == std::string::npos) return "<no " + label + ">";
    const auto text = line.substr(at + label.size());
    return text.substr(text.find_first_not_of(' '));
}

TEST(AccuracyDisplay, ChecksTheDutyThreeWaysAtItsRowsAndColumns) {
    const PlacedLines area = display(wet_result());
    EXPECT_EQ(area.clears, 1);
    EXPECT_EQ(area.line(8, 2), " Tow>To：出側温度が露点温度より低いためエア側結露発生");
    // Qa = Q1 + Q2 = 3000; Qg = Wg x Dh = 81.17 x 36.96 = 3000.04
    EXPECT_EQ(area.line(10, 5), "・エア側からの交換熱量 -------- Qa=  3000.00");
    EXPECT_EQ(area.line(11, 5), "・冷媒蒸発潜熱からの熱交換量 -- Qg=  3000.0");
    // dTm = (23 - 8.2) / ln(23 / 8.2) = 14.350 K; Qk = 1201 + 900 x 14.350 x 0.08 = 2234.2
    EXPECT_EQ(area.line(12, 5), "・熱通過率側からの交換熱量 ---- Qk=  2234.2");
    EXPECT_EQ(area.line(13, 0), "");
    EXPECT_EQ(area.line(14, 5), "                             Qa/Qk= 1.3428");
    EXPECT_EQ(area.line(15, 5), "                             Qg/Qa= 1.0000");
    EXPECT_EQ(area.line(16, 0), "");
    EXPECT_EQ(area.line(17, 0), "");
    EXPECT_EQ(area.at.size(), 9u); // nothing else is printed
    EXPECT_EQ(area.row, 18);       // the print menu prompt follows here

    // kcal/h and the latent heat in kcal/kg in either unit system
    ResultSet si = wet_result();
    si.input.UnitSys = 2;
    EXPECT_EQ(display(si).at, area.at);
}

TEST(AccuracyDisplay, AllDryRunBalancesAirAgainstRefrigerant) {
    ResultSet r = wet_result();
    r.wetZone = false, r.Q2 = 0, r.Q2K = 0, r.T2L = 294.5f;
    r.Wg = r.Q1 / r.Dh; // the dry-zone duty boiled off at the same Dh
    const PlacedLines area = display(r);
    EXPECT_EQ(area.line(15, 5), "                             Qg/Qa= 1.0000");
    // outlet 21.5 degC lies above the dew point 21.4 degC
    EXPECT_EQ(area.line(8, 2), " Tow<To：出側温度が露点温度より高いためエア側結露無し");
}

struct VerdictCase {
    float Twp;
    float T2L;
    const char* verdict;
};

class CondensationVerdict : public testing::TestWithParam<VerdictCase> {};

TEST_P(CondensationVerdict, ComparesDewPointWithOutletTemperature) {
    ResultSet r = wet_result();
    r.Twp = GetParam().Twp;
    r.T2L = GetParam().T2L;
    EXPECT_EQ(display(r).line(8, 2), GetParam().verdict);
}

INSTANTIATE_TEST_SUITE_P(
    DewPointAgainstOutlet, CondensationVerdict,
    testing::Values(
        VerdictCase{15.5f, 288.4f, " Tow>To：出側温度が露点温度より低いためエア側結露発生"},
        VerdictCase{15.5f, 288.6f, " Tow<To：出側温度が露点温度より高いためエア側結露無し"},
        VerdictCase{15.5f, 288.5f, " Tow<To：出側温度が露点温度と等しいためエア側結露無し"}),
    [](const auto& info) { return "Twp" + coil::test_names::number_name(info.param.Twp) + "_T2L" + coil::test_names::number_name(info.param.T2L); });

struct UndefinedCase {
    const char* name;
    float T2L, Q1, Q2, Q2K, Kid;
    const char* Qk;
    const char* QaQk;
    const char* QgQa;
};

class UndefinedFields : public testing::TestWithParam<UndefinedCase> {};

// Where dTm or a ratio has no value its field shows "---"; the others keep their numbers.
TEST_P(UndefinedFields, ShowDashesInPlaceOfTheValue) {
    const UndefinedCase& c = GetParam();
    ResultSet r = wet_result();
    r.T2L = c.T2L, r.Q1 = c.Q1, r.Q2 = c.Q2, r.Q2K = c.Q2K, r.Kid = c.Kid;
    const PlacedLines area = display(r);
    EXPECT_EQ(field(area.line(11, 5), "Qg="), "3000.0");
    EXPECT_EQ(field(area.line(12, 5), "Qk="), c.Qk);
    EXPECT_EQ(field(area.line(14, 5), "Qa/Qk="), c.QaQk);
    EXPECT_EQ(field(area.line(15, 5), "Qg/Qa="), c.QgQa);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UndefinedFields,
    testing::Values(
        // outlet at the refrigerant temperature: d2 = 0, so ln(d1/d2) has no value
        UndefinedCase{"OutletAtRefrigerant", 280, 1800, 1200, 1201, 900, "---", "---", "1.0000"},
        // outlet at the inlet temperature: d1 = d2
        UndefinedCase{"OutletAtInlet", 303, 1800, 1200, 1201, 900, "---", "---", "1.0000"},
        // outlet as far below the refrigerant as the inlet is above it: d1 = d2 again
        UndefinedCase{"OutletMirrored", 257, 1800, 1200, 1201, 900, "---", "---", "1.0000"},
        // no transmitted heat: Qa/Qk has no value
        UndefinedCase{"NoTransmittedHeat", 288.2f, 1800, 1200, 0, 0, "0.0", "---", "1.0000"},
        // no duty on the air side: Qg/Qa has no value, Qa/Qk is 0
        UndefinedCase{"NoAirDuty", 288.2f, 0, 0, 1201, 900, "2234.2", "0.0000", "---"}),
    [](const testing::TestParamInfo<UndefinedCase>& info) { return info.param.name; });

} // namespace
} // namespace coil
