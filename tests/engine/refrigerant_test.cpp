#include "engine/refrigerant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

using coil::RefrigerantProperties;

// Polynomials in float with some cancellation between their terms: a few parts in a million.
void expect_close(float actual, double expected, const std::string& what) {
    EXPECT_NEAR(actual, expected, 1e-5 * std::fabs(expected)) << what;
}

// At the base temperature n = 1, so each property is its conversion factor times the plain
// sum of its coefficients (Dh with X = 0).
struct BaseCase {
    const char* name;
    int refCode;
    float base;
    double Dsl, Dsv, Ksl, Ksv, Csl, Csv, Dh, Vsl, Vsv;
};

void PrintTo(const BaseCase& c, std::ostream* os) {
    *os << c.name;
}

class BaseIndexOne : public testing::TestWithParam<BaseCase> {};

TEST_P(BaseIndexOne, EachPropertyIsFactorTimesCoefficientSum) {
    const BaseCase& c = GetParam();
    const RefrigerantProperties p = coil::refrigerant_properties(c.refCode, c.base, 0.0f);
    expect_close(p.Dsl, c.Dsl, "Dsl");
    expect_close(p.Dsv, c.Dsv, "Dsv");
    expect_close(p.Ksl, c.Ksl, "Ksl");
    expect_close(p.Ksv, c.Ksv, "Ksv");
    expect_close(p.Csl, c.Csl, "Csl");
    expect_close(p.Csv, c.Csv, "Csv");
    expect_close(p.Dh, c.Dh, "Dh");
    expect_close(p.Vsl, c.Vsl, "Vsl");
    expect_close(p.Vsv, c.Vsv, "Vsv");
}

INSTANTIATE_TEST_SUITE_P(
    Refrigerants, BaseIndexOne,
    testing::Values(BaseCase{"R407C_at_213K", 2, 213.0f, 1424.8134, -0.1289, 0.11438086, 0.00610944,
                             0.299524452, 0.30344316, 60.9590969, 1.69751052, 0.03165768},
                    BaseCase{"R134a_at_233K", 3, 233.0f, 1410.3718, 3.0117, 0.0949483, 0.00705458,
                             0.30191484, 0.18038952, 54.0638663, 1.68943968, 0.03260304},
                    BaseCase{"R401A_at_233K", 4, 233.0f, 1376.3016, 3.1685, 0.09150658, 0.0062823,
                             0.27237528, 0.15789456, 54.2628106, 1.36635624, 0.03368232}),
    [](const auto& info) { return std::string(info.param.name); });

// Each override threshold: exactly at it the base polynomial in n = 1 + (T - base) / 5 applies,
// half a kelvin above it the override in m = 1 + (T - threshold) / 5 = 1.1, and the first
// float above it already takes the override at m = 1 (the threshold is strict).
struct OverrideCase {
    const char* name;
    int refCode;
    float threshold;
    float RefrigerantProperties::*property;
    double atThreshold; // base polynomial
    double aboveHalf;   // override at m = 1.1
    double justAbove;   // override at m = 1: factor times the coefficient sum
};

void PrintTo(const OverrideCase& c, std::ostream* os) {
    *os << c.name;
}

class OverrideThreshold : public testing::TestWithParam<OverrideCase> {};

TEST_P(OverrideThreshold, BaseAtTheThresholdOverrideAboveIt) {
    const OverrideCase& c = GetParam();
    auto value = [&](float T) {
        return coil::refrigerant_properties(c.refCode, T, 0.0f).*c.property;
    };
    expect_close(value(c.threshold), c.atThreshold, "at the threshold");
    expect_close(value(c.threshold + 0.5f), c.aboveHalf, "0.5 K above");
    expect_close(value(std::nextafter(c.threshold, 1000.0f)), c.justAbove, "first float above");
}

INSTANTIATE_TEST_SUITE_P(
    Refrigerants, OverrideThreshold,
    testing::Values(OverrideCase{"R407C_Csv_273K_base_n13", 2, 273.0f, &RefrigerantProperties::Csv,
                                 0.33697068, 0.333676028, 0.33269616},
                    OverrideCase{"R407C_Ksv_273K_base_n13", 2, 273.0f, &RefrigerantProperties::Ksv,
                                 0.00978336, 0.00964655464, 0.00960104},
                    OverrideCase{"R134a_Csv_318K_base_n18", 3, 318.0f, &RefrigerantProperties::Csv,
                                 0.27863184, 0.28915098, 0.28880472},
                    OverrideCase{"R134a_Ksv_298K_base_n14", 3, 298.0f, &RefrigerantProperties::Ksv,
                                 0.01202968, 0.0118818933, 0.0118293},
                    // vapour density: a small step from the base to the override polynomial
                    OverrideCase{"R134a_Dsv_293K_base_n13", 3, 293.0f, &RefrigerantProperties::Dsv,
                                 26.9901, 27.8893882, 27.3686},
                    OverrideCase{"R134a_Csl_328K_base_n20", 3, 328.0f, &RefrigerantProperties::Csl,
                                 0.3849456, 0.386102108, 0.3854232},
                    OverrideCase{"R401A_Csv_318K_base_n18", 4, 318.0f, &RefrigerantProperties::Csv,
                                 0.24111636, 0.245650456, 0.24515208},
                    OverrideCase{"R401A_Ksv_298K_base_n14", 4, 298.0f, &RefrigerantProperties::Ksv,
                                 0.0104748, 0.0101636993, 0.0101179},
                    OverrideCase{"R401A_Dsv_293K_base_n13", 4, 293.0f, &RefrigerantProperties::Dsv,
                                 26.8625, 27.762559, 27.2879},
                    OverrideCase{"R401A_Csl_328K_base_n20", 4, 328.0f, &RefrigerantProperties::Csl,
                                 0.34587792, 0.348069626, 0.34738236}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(R134a, At320KTheVapourSpecificHeatUsesTheOverrideWithM1p4) {
    // 0.2388 (0.014 m^2 - 0.0149 m + 1.2103), m = 1 + (320 - 318) / 5 = 1.4
    const RefrigerantProperties p = coil::refrigerant_properties(3, 320.0f, 0.0f);
    expect_close(p.Csv, 0.290590944, "Csv");
    // Dh = 0.2388 (-0.0042 n^3 + 0.0555 n^2 - 3.6532 n + 230), n = 1 + 87 / 5 = 18.4
    expect_close(p.Dh, 37.1112592, "Dh");
}

TEST(EffectiveLatentHeat, QualityScalesTheLatentHeatByOneMinusX) {
    // Dh = Hfg (1 - X): X = 0.2 gives 0.8 of the X = 0 value, for every refrigerant
    for (int refCode : {2, 3, 4}) {
        for (float T : {233.0f, 275.5f, 320.0f}) {
            const float hfg = coil::refrigerant_properties(refCode, T, 0.0f).Dh;
            const RefrigerantProperties p = coil::refrigerant_properties(refCode, T, 0.2f);
            EXPECT_NEAR(p.Dh, 0.8 * hfg, 1e-6 * hfg) << refCode << " at " << T;
            // the quality touches nothing else
            EXPECT_EQ(p.Csv, coil::refrigerant_properties(refCode, T, 0.0f).Csv);
        }
    }
    EXPECT_NEAR(coil::refrigerant_properties(3, 320.0f, 0.2f).Dh, 0.8 * 37.1112592, 1e-5 * 30.0);
}

TEST(Refrigerant, CodesAndNames) {
    EXPECT_STREQ(coil::refrigerant_name(2), "R407C");
    EXPECT_STREQ(coil::refrigerant_name(3), "R134a");
    EXPECT_STREQ(coil::refrigerant_name(4), "R401A");
    for (int code : {0, 1, 5}) {
        EXPECT_STREQ(coil::refrigerant_name(code), "");
        // typed-in properties (code 1) are not the correlations' business: nothing is set
        const RefrigerantProperties p = coil::refrigerant_properties(code, 280.0f, 0.2f);
        EXPECT_EQ(p.Dsl, 0.0f);
        EXPECT_EQ(p.Dh, 0.0f);
        EXPECT_EQ(p.Vsv, 0.0f);
    }
}

TEST(Refrigerant, BelowTheBaseTemperatureThePolynomialsStillApply) {
    // R134a at 228 K: n = 0; Dsl = 1421.1, Csl = 0.2388 x 1.262
    const RefrigerantProperties p = coil::refrigerant_properties(3, 228.0f, 0.0f);
    expect_close(p.Dsl, 1421.1, "Dsl");
    expect_close(p.Csl, 0.2388 * 1.262, "Csl");
}

} // namespace
