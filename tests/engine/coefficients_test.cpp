#include "engine/coefficients.h"
#include "tests/support/sample_coil.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using coil::InputSet;
using coil::test_support::sample_coil;

// A liquid around 5 degC: Ksl 0.075, Csl 0.34, Dsl 1200, Vsl 0.7, Dh 50, Dsv 25.
coil::RefrigerantProperties sample_refrigerant() {
    coil::RefrigerantProperties r;
    r.Ksl = 0.075f;
    r.Csl = 0.34f;
    r.Dsl = 1200;
    r.Vsl = 0.7f;
    r.Dh = 50;
    r.Dsv = 25;
    return r;
}

void expect_relative(float actual, double expected, double tolerance) {
    EXPECT_NEAR(actual, expected, tolerance * std::abs(expected));
}

TEST(SaturationPressureFit, BothBranchesMeetAt253K) {
    struct Case {
        float T;
        double Psat;
    };
    const Case cases[] = {
        {213, 0.0289},      // n = 1: 0.0021 + 0.002 + 0.0248
        {248, 0.1752},      // n = 8: 0.0021 * 64 + 0.016 + 0.0248
        {253, 0.2129},      // still the lower fit, n = 9: 0.1701 + 0.018 + 0.0248
        {253.5f, 0.034627}, // upper fit, n = 1.1: 0.0077 * 1.21 + 0.00132 + 0.02399
        {258, 0.05719},     // n = 2: 0.0308 + 0.0024 + 0.02399
        {283, 0.40969},     // n = 7: 0.3773 + 0.0084 + 0.02399
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.T);
        expect_relative(coil::Psat(c.T), c.Psat, 1e-5);
    }
    // |Psat(T) - Psat(Ts)| x 100000, in either order and across the branches
    expect_relative(coil::dPsat(283, 278), 10130, 1e-4); // (0.40969 - 0.30839) e5
    expect_relative(coil::dPsat(258, 248), 11801, 1e-4); // (0.1752 - 0.05719) e5
    expect_relative(coil::dPsat(248, 258), 11801, 1e-4);
    EXPECT_EQ(coil::dPsat(270, 270), 0.0f);
}

TEST(ForsterZuber, PropertyGroupAndBoilingCoefficientByHand) {
    const float Fz = coil::forster_zuber(sample_refrigerant());
    // 0.075^0.79 0.34^0.45 1200^0.49 (9.8 * 3600^2)^0.25
    //   / (0.00138^0.5 0.7^0.29 50^0.24 25^0.24) = 1468.737
    expect_relative(Fz, 1468.7373, 2e-5);

    struct Case {
        float Twall, Ts;
        double Hs; // 0.00122 Fz |Twall - Ts|^0.24 dPsat^0.75
    };
    const Case cases[] = {
        {283, 278, 2662.342}, // 0.00122 * 1468.737 * 5^0.24 * 10130^0.75
        {281, 278, 1568.832}, // 0.00122 * 1468.737 * 3^0.24 * 5893.2^0.75
        {258, 248, 3525.681}, // across the branches: 10^0.24 * 11801^0.75
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Twall);
        const float Hs = coil::boiling_coefficient(Fz, c.Twall, c.Ts, 1);
        expect_relative(Hs, c.Hs, 1e-4);
        // the correction factor scales the coefficient and nothing else
        EXPECT_FLOAT_EQ(coil::boiling_coefficient(Fz, c.Twall, c.Ts, 2), 2 * Hs);
    }
}

struct AirSideCase {
    const char* pitchRatio;
    float Ph;
    double De, Reo, Nuo, Ha;
};

class AirSideCoefficient : public testing::TestWithParam<AirSideCase> {};

// Gmax 12000 kg/(m2 h), Va 0.0625 kg/(m h), Ka 0.0215 kcal/(m h K) on the sample block with
// three pitches along the flow. Nuo = 0.251 Reo^0.67 (16.4/8.6)^-0.2 (16.4/24.4 + 1)^-0.2 F.
TEST_P(AirSideCoefficient, NusseltWithPitchRatioFactor) {
    const AirSideCase& c = GetParam();
    InputSet in = sample_coil();
    in.Ph = c.Ph;
    const coil::Geometry g = coil::coil_geometry(in);
    expect_relative(g.De, c.De, 1e-5);

    const coil::AirSide a = coil::air_side(in, g, 12000, 0.0625f, 0.0215f);
    expect_relative(a.Reo, c.Reo, 2e-5);
    expect_relative(a.Nuo, c.Nuo, 5e-5);
    expect_relative(a.Ha, c.Ha, 5e-5);

    // Doubling CfHa doubles Ha alone.
    in.CfHa = 2;
    const coil::AirSide doubled = coil::air_side(in, g, 12000, 0.0625f, 0.0215f);
    EXPECT_EQ(doubled.Reo, a.Reo);
    EXPECT_EQ(doubled.Nuo, a.Nuo);
    EXPECT_FLOAT_EQ(doubled.Ha, 2 * a.Ha);
}

INSTANTIATE_TEST_SUITE_P(
    PitchRatios, AirSideCoefficient,
    testing::Values(
        // r = 16.4 / 13.4 = 1.22388, F = r^0.4 = 1.084166
        AirSideCase{"r>1", 0.022f, 0.0228434351, 4385.9395, 59.460446, 55.963544},
        // r = 1 exactly: F = 1^0.4 = 1
        AirSideCase{"r=1", 0.025f, 0.0244156160, 4687.7983, 57.345553, 50.497575},
        // r = 16.4 / 21.4 = 0.76636 < 1: the factor drops out (r^0.4 would give 0.8987)
        AirSideCase{"r<1", 0.030f, 0.0268365291, 5152.6136, 61.095476, 48.946446}),
    [](const testing::TestParamInfo<AirSideCase>& info) {
        return std::string(info.param.pitchRatio[1] == '>'   ? "Above"
                           : info.param.pitchRatio[1] == '=' ? "Equal"
                                                             : "Below");
    });

TEST(WetSurfaceFactor, OneWetStateByHand) {
    // Tww 281 K (tc = 8 degC), Tmw 291 K (ta = 18 degC), xs = 0.622 ps / (760 - ps),
    // ps = exp(18.5815 - 3987.1 / (t + 233.7)):
    //   xw = xs(8) = 0.00665719, xa = xs(18) = 0.01294932
    //   Dv = (0.13777 + 0.00089157 * 8 + 1.3554e-6 * 64 - 1.5656e-9 * 512) * 0.36 = 0.05219586
    //   lw = 0.02071 + 6.8564e-5 * 8 - 3.1438e-8 * 64 + 1.5673e-11 * 512 = 0.02125651
    //   rw = 606.126 - 0.75851 * 8 + 0.00155845 * 64 - 6.7249e-6 * 512 = 600.15422
    //   rhow = 1 / (0.004555 * 281 * (0.622 + 0.00665719)) = 1.24277185
    //   KC = 1 + (1.24277 / 0.64) 0.0521959 * 0.00629213 * 600.154 / (0.0212565 * 10)
    //      = 2.8005945
    expect_relative(coil::wet_surface_factor(281, 291), 2.8005945, 1e-4);
}

TEST(FinAndOverallCoefficients, SampleBlockByHand) {
    const InputSet in = sample_coil();
    const coil::Geometry g = coil::coil_geometry(in);
    // Dfe = (4 * 0.022 * 0.025 / 3.1416)^0.5 = 0.02646281
    expect_relative(coil::fin_cell_diameter(in), 0.0264628062, 1e-5);

    struct Case {
        float Ha;
        double Eta, Kid, Kiw, Ko;
    };
    // Eta = 1 / (1 + Ha (0.02646281 - 0.0086)^2 (0.02646281 / 0.0086)^0.5 / (6 * 180 * 0.0003))
    //     = 1 / (1 + Ha * 0.00172752)
    // Kid = 1 / (0.02136288 / (Eta * 0.7852344 * Ha) + 0.0006 / 330 + 1 / 2000 + 0.0002
    //            + (0.02136288 / 0.02095472) * 0.0001)
    //   Ha 50:  1 / (5.911132e-4 + 1.818182e-6 + 5e-4 + 2e-4 + 1.019478e-4) = 716.9080
    // Kiw the same with 1 / 3000 in place of 1 / 2000.
    // Ko = 1 / (0.8061891 / (Eta * 0.7852344 * Ha) + (0.8061891 / 0.02701776) * 0.0001)
    //   Ha 50:  1 / (0.02230734 + 0.00298392) = 39.53935
    // Ha 100 is the doubled air side of CfHa = 2: a lower Eta, higher K and Ko.
    const Case cases[] = {
        {50, 0.9204916160, 716.907965, 814.191341, 39.5393473},
        {100, 0.8526951986, 890.613256, 1045.855365, 66.5583861},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Ha);
        const float Eta = coil::fin_efficiency(in, g, c.Ha);
        expect_relative(Eta, c.Eta, 1e-5);
        expect_relative(coil::overall_coefficient(in, g, Eta, c.Ha, 2000), c.Kid, 2e-5);
        expect_relative(coil::overall_coefficient(in, g, Eta, c.Ha, 3000), c.Kiw, 2e-5);
        expect_relative(coil::air_conductance(in, g, Eta, c.Ha), c.Ko, 2e-5);
    }
}

TEST(FinAndOverallCoefficients, WithoutResistancesOnlyTheFinsAndWallRemain) {
    // Ri = Ro = 0 are allowed: Ko falls back to Eta Af1 Ha / Ao1, the fin area alone.
    InputSet in = sample_coil();
    in.Ri = 0;
    in.Ro = 0;
    const coil::Geometry g = coil::coil_geometry(in);
    const float Eta = 0.9204916f;
    // 0.9204916 * 0.7852344 * 50 / 0.8061891 = 44.82829
    expect_relative(coil::air_conductance(in, g, Eta, 50), 44.828295, 2e-5);
    // 1 / (5.911132e-4 + 1.818182e-6 + 5e-4) = 914.9705
    expect_relative(coil::overall_coefficient(in, g, Eta, 50, 2000), 914.97053, 5e-5);
}

} // namespace
