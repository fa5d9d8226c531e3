#include "engine/geometry.h"
#include "engine/pressure_drop.h"
#include "tests/support/sample_coil.h"

#include "tests/support/test_names.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using coil::InputSet;
using coil::test_support::sample_coil;

constexpr double gc = 9.8 * 3600.0 * 3600.0;

// fo = 1.463 Reo^-0.245 ((Pv-Dc)/Dc)^-0.9 ((Pv-Dc)/Sg+1)^0.7 (De/Dc)^0.9,
// Dpa = 4 fo Gmax^2 / (2 gc Da) Nh CfPa, worked in double.
double air_loss_by_hand(const InputSet& in, const coil::Geometry& g, double Reo, double Gmax,
                        double Da) {
    const double Pv = in.Pv, Dc = g.Dc, Sg = g.Sg, De = g.De;
    const double fo = 1.463 * std::pow(Reo, -0.245) * std::pow((Pv - Dc) / Dc, -0.9) *
                      std::pow((Pv - Dc) / Sg + 1.0, 0.7) * std::pow(De / Dc, 0.9);
    return 4.0 * fo * Gmax * Gmax / (2.0 * gc * Da) * in.Nh * in.CfPa;
}

// fi = 0.0035 + 0.264 / Rei^0.42, Rei = Gi Di / Vsv,
// Dps = 4 fi (Lcirc/Di) Gi^2 / (2 gc Dsv) CfPs x 0.0001, worked in double.
double refrigerant_loss_by_hand(const InputSet& in, double Gi, double Lcirc, double Dsv,
                                double Vsv) {
    const double Rei = Gi * in.Di / Vsv;
    const double fi = 0.0035 + 0.264 / std::pow(Rei, 0.42);
    return 4.0 * fi * (Lcirc / in.Di) * Gi * Gi / (2.0 * gc * Dsv) * in.CfPs * 0.0001;
}

TEST(AirPressureDrop, MatchesFrictionFactorWorkedByHand) {
    const InputSet in = sample_coil();
    const coil::Geometry g = coil::coil_geometry(in);
    const float Dpa = coil::air_pressure_drop(in, g, 800.0f, 25000.0f, 1.2f);
    const double expected = air_loss_by_hand(in, g, 800.0, 25000.0, 1.2);
    EXPECT_NEAR(Dpa, expected, expected * 1e-5);
    EXPECT_GT(Dpa, 0.0f);
}

TEST(AirPressureDrop, ScalesWithCorrectionFactorAndRowCount) {
    // Dpa is linear in CfPa and in Nh (for the same Reo and Gmax).
    InputSet in = sample_coil();
    const coil::Geometry g = coil::coil_geometry(in);
    const float base = coil::air_pressure_drop(in, g, 800.0f, 25000.0f, 1.2f);
    struct Case {
        float CfPa, Nh, factor;
    };
    for (const Case c :
         {Case{0.5f, 2, 0.5f}, Case{2.0f, 2, 2.0f}, Case{1.0f, 4, 2.0f}, Case{1.5f, 4, 3.0f}}) {
        in.CfPa = c.CfPa;
        in.Nh = c.Nh;
        EXPECT_NEAR(coil::air_pressure_drop(in, g, 800.0f, 25000.0f, 1.2f), base * c.factor,
                    base * c.factor * 1e-6)
            << "CfPa " << c.CfPa << ", Nh " << c.Nh;
    }
}

// For one refrigerant flow Wg, each pass arrangement gives its circuit length and mass flux;
// the loss follows them.
struct ArrangementCase {
    float PassCode;
    double circuits;     // parallel circuits: Nh Nv, Nh, Nh/2
    double circuitTubes; // tubes in series: 1, Nv, 2 Nv
};

class RefrigerantPressureDrop : public testing::TestWithParam<ArrangementCase> {};

TEST_P(RefrigerantPressureDrop, FollowsCircuitOfTheArrangement) {
    InputSet in = sample_coil();
    in.PassCode = GetParam().PassCode;
    const float Wg = 40.0f, Dsv = 17.8f, Vsv = 0.031f;
    const coil::RefrigerantFlow flow = coil::refrigerant_flow(in, Wg, Dsv);
    const coil::RefrigerantLoss loss = coil::refrigerant_pressure_drop(in, flow, Dsv, Vsv);

    const double At = 3.14 * 0.0068 * 0.0068 / 4.0;
    const double Gi = Wg / GetParam().circuits / At;
    const double Lcirc = 0.5 * GetParam().circuitTubes;
    const double expected = refrigerant_loss_by_hand(in, Gi, Lcirc, Dsv, Vsv);
    EXPECT_NEAR(loss.Rei, Gi * in.Di / Vsv, Gi * in.Di / Vsv * 1e-5);
    EXPECT_NEAR(loss.Dps, expected, expected * 1e-5);

    in.CfPs = 2.0f; // the correction factor multiplies the loss, nothing else
    const coil::RefrigerantLoss corrected = coil::refrigerant_pressure_drop(in, flow, Dsv, Vsv);
    EXPECT_NEAR(corrected.Dps, 2.0f * loss.Dps, loss.Dps * 1e-6);
    EXPECT_EQ(corrected.Rei, loss.Rei);
}

INSTANTIATE_TEST_SUITE_P(Arrangements, RefrigerantPressureDrop,
                         testing::Values(ArrangementCase{1, 16, 1}, ArrangementCase{2, 2, 8},
                                         ArrangementCase{3, 1, 16}),
    [](const auto& info) { return "PassCode" + coil::test_names::number_name(info.param.PassCode); });

TEST(RefrigerantPressureDropNoFlow, GivesZeroLossNotANumberFromTheFrictionFactor) {
    // A coil without duty boils off nothing: Rei is 0 and fi would divide by it.
    const InputSet in = sample_coil();
    const coil::RefrigerantFlow flow = coil::refrigerant_flow(in, 0.0f, 17.8f);
    const coil::RefrigerantLoss loss = coil::refrigerant_pressure_drop(in, flow, 17.8f, 0.031f);
    EXPECT_EQ(loss.Rei, 0.0f);
    EXPECT_EQ(loss.Dps, 0.0f);
}

TEST(PressureDrops, CombinesBothSides) {
    const InputSet in = sample_coil();
    const coil::Geometry g = coil::coil_geometry(in);
    const coil::RefrigerantFlow flow = coil::refrigerant_flow(in, 40.0f, 17.8f);
    const coil::PressureDrops p =
        coil::pressure_drops(in, g, 800.0f, 25000.0f, 1.2f, flow, 17.8f, 0.031f);
    EXPECT_EQ(p.Dpa, coil::air_pressure_drop(in, g, 800.0f, 25000.0f, 1.2f));
    const coil::RefrigerantLoss r = coil::refrigerant_pressure_drop(in, flow, 17.8f, 0.031f);
    EXPECT_EQ(p.Dps, r.Dps);
    EXPECT_EQ(p.Rei, r.Rei);
}

} // namespace
