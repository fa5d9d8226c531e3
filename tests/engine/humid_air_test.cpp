#include "engine/humid_air.h"

#include "tests/support/test_names.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using coil::DewPoint;

// Table cases print as their names.
template <class Case> auto PrintTo(const Case& c, std::ostream* os) -> decltype(c.name, void()) {
    *os << c.name;
}

// ---------------------------------------------------------------------------------------------
// Vapour pressure, humidity ratio, moist-air enthalpy

struct PointCase {
    const char* name;
    float t;
    double ps; // exp(18.5815 - 3987.1 / (t + 233.7)), mmHg
    double xs; // 0.622 ps / (760 - ps)
};
void PrintTo(const PointCase& c, std::ostream* os) {
    *os << c.name;
}

class VapourPressure : public testing::TestWithParam<PointCase> {};

TEST_P(VapourPressure, MatchesTheLawAndTheHumidityRatio) {
    const PointCase& c = GetParam();
    // float: the exponent 18.5815 - 3987.1 / (t + 233.7) is a difference of two numbers near
    // 18.6, each good to an ulp of some 2e-6, so ps is good to a few parts in a million
    EXPECT_NEAR(coil::ps(c.t), c.ps, 5e-6 * c.ps);
    EXPECT_NEAR(coil::xs(c.t), c.xs, 5e-6 * c.xs);
}

INSTANTIATE_TEST_SUITE_P(HandValues, VapourPressure,
                         testing::Values(PointCase{"minus20", -20.0f, 0.926849819, 0.00075947962},
                                         PointCase{"zero", 0.0f, 4.5756023, 0.0037674513},
                                         PointCase{"t20", 20.0f, 17.5612352, 0.0147124434},
                                         PointCase{"t30", 30.0f, 31.8700551, 0.0272247755},
                                         PointCase{"t50", 50.0f, 92.5334122, 0.0862302075}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VapourPressure, Passes760mmHgJustBelow100SoXsTurnsNegative) {
    EXPECT_NEAR(coil::ps(100.0f), 760.01865, 5e-6 * 760.01865);
    EXPECT_LT(coil::xs(100.0f), 0.0f);
    EXPECT_GT(coil::xs(99.9f), 0.0f);
}

TEST(MoistAirEnthalpy, IsSensiblePlusLatentPerKgDryAir) {
    // 0.24 t + x (0.441 t + 597.5)
    EXPECT_NEAR(coil::hma(20.0f, 0.01f), 10.8632, 1e-5);
    EXPECT_NEAR(coil::hma(-5.0f, 0.002f), -0.00941, 1e-6);
    EXPECT_FLOAT_EQ(coil::hma(0.0f, 0.0f), 0.0f);
}

// ---------------------------------------------------------------------------------------------
// Dew point

// xa1 of an inlet state as the humid-air state forms it: pv = Phi ps(T1), 0.622 pv / (760 - pv).
float inlet_ratio(float T1c, float Phi) {
    const float pv = Phi * coil::ps(T1c);
    return 0.622f * pv / (760.0f - pv);
}

float walk_ratio_at(float Twp) {
    const float p = coil::ps(Twp);
    return 0.622f * p / std::fabs(760.0f - p);
}

// The walk as the rule reads, without any mend: stop when |xa1 - x'| < 0.000001, otherwise
// lower Twp by 0.0001. Gives up after `cap` steps, since the rule itself never ends where one
// step carries x' across the whole window.
std::optional<DewPoint> plain_rule_walk(float xa1, float start, long cap) {
    DewPoint d;
    d.Twp = start;
    for (;;) {
        d.xsTwp = walk_ratio_at(d.Twp);
        if (std::fabs(xa1 - d.xsTwp) < 0.000001f) return d;
        if (d.steps == cap) return std::nullopt;
        d.Twp = d.Twp - 0.0001f;
        ++d.steps;
    }
}

std::uint32_t bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

// Bit for bit, so that -0 and NaN results compare too.
void expect_same(const DewPoint& a, const DewPoint& b, const std::string& where) {
    EXPECT_EQ(bits(a.Twp), bits(b.Twp)) << where << ": Twp " << a.Twp << " vs " << b.Twp;
    EXPECT_EQ(bits(a.xsTwp), bits(b.xsTwp)) << where << ": x' " << a.xsTwp << " vs " << b.xsTwp;
    EXPECT_EQ(a.steps, b.steps) << where;
}

std::string state_name(float T1c, float Phi, float start) {
    return "T1=" + std::to_string(T1c) + " Phi=" + std::to_string(Phi) +
           " start=" + std::to_string(start);
}

TEST(DewPoint, InletAt30And60PercentStopsAtTheFirstPointWithinTheWindow) {
    const float xa1 = inlet_ratio(30.0f, 0.6f);
    const DewPoint d = coil::dew_point_walk(xa1, 30.0f);

    EXPECT_GT(d.Twp, 21.3f);
    EXPECT_LT(d.Twp, 21.5f);
    EXPECT_EQ(bits(d.xsTwp), bits(walk_ratio_at(d.Twp)));
    EXPECT_LT(std::fabs(xa1 - d.xsTwp), 0.000001f);
    // between 16 and 32 degC one step is 0.000099182 degC, so some 86,700 steps
    EXPECT_GT(d.steps, 86000);
    EXPECT_LT(d.steps, 87500);

    // Twp is 30 lowered `steps` times by 0.0001, and the point one step earlier is outside
    float previous = 30.0f;
    for (long i = 0; i + 1 < d.steps; ++i)
        previous = previous - 0.0001f;
    EXPECT_EQ(bits(previous - 0.0001f), bits(d.Twp));
    EXPECT_GE(std::fabs(xa1 - walk_ratio_at(previous)), 0.000001f);

    expect_same(coil::dew_point_search(xa1, 30.0f), d, "search");
}

TEST(DewPoint, SaturatedInletStopsAtOnceAtTheInletTemperature) {
    const coil::HumidState s = coil::humid_air_state(303.0f, 1.0f, 290.0f, 30.0f);
    EXPECT_EQ(s.Twp, 30.0f);
    EXPECT_EQ(s.dewSteps, 0);
    EXPECT_EQ(s.xsTwp, s.xa1);
    // x2 = xs(T2L - 273)
    EXPECT_EQ(s.x2, coil::xs(17.0f));
    EXPECT_NEAR(s.xa1, 0.0272247755, 5e-6 * 0.0272247755);
    // y = xa1 / (0.622 + xa1) = pv / 760
    EXPECT_NEAR(s.H2O, 31.8700551 / 760.0, 5e-6 * 31.8700551 / 760.0);
}

TEST(DewPoint, DryInletWalksDownUntilXsFallsBelowTheWindow) {
    const coil::HumidState s = coil::humid_air_state(303.0f, 0.0f, 290.0f, 30.0f);
    EXPECT_EQ(s.xa1, 0.0f);
    EXPECT_EQ(s.H2O, 0.0f);
    EXPECT_GT(s.Twp, -77.0f);
    EXPECT_LT(s.Twp, -75.0f);
    EXPECT_LT(s.xsTwp, 0.000001f);
    EXPECT_GT(s.dewSteps, 1000000);

    const std::optional<DewPoint> plain = plain_rule_walk(0.0f, 30.0f, 2000000);
    ASSERT_TRUE(plain.has_value());
    expect_same(coil::dew_point_walk(0.0f, 30.0f), *plain, "walk");
    expect_same(coil::dew_point_search(0.0f, 30.0f), *plain, "search");
    EXPECT_EQ(s.Twp, plain->Twp);
    EXPECT_EQ(s.dewSteps, plain->steps);
}

TEST(DewPoint, ResumedSearchStopsAtOnceForUnchangedInletAndGoesOnDownWhenPhiIsLowered) {
    const float T1K = 303.0f;
    const coil::HumidState first = coil::humid_air_state(T1K, 0.6f, 290.0f, 30.0f);
    const coil::HumidState again = coil::humid_air_state(T1K, 0.6f, 290.0f, first.Twp);
    EXPECT_EQ(again.Twp, first.Twp);
    EXPECT_EQ(again.dewSteps, 0);

    const coil::HumidState saturated = coil::humid_air_state(T1K, 1.0f, 290.0f, 30.0f);
    const coil::HumidState lowered = coil::humid_air_state(T1K, 0.999f, 290.0f, saturated.Twp);
    EXPECT_LT(lowered.Twp, 30.0f);
    EXPECT_GT(lowered.Twp, 29.9f);
    EXPECT_GT(lowered.dewSteps, 0);
    const std::optional<DewPoint> plain = plain_rule_walk(lowered.xa1, saturated.Twp, 100000);
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(lowered.Twp, plain->Twp);
    EXPECT_EQ(lowered.dewSteps, plain->steps);
}

// Where the rule as it reads ends, the mended walk ends at the same step; where one step
// carries x' across the whole window (dew points above some 72 degC) the rule never ends, and
// the mended walk stops at the first x' below xa1.
TEST(DewPoint, MendedWalkStopsWhereThePlainRuleStopsAndEndsWhereItWouldHang) {
    int hangs = 0;
    for (float T1c : {0.0f, 12.5f, 30.0f, 50.0f, 72.0f, 80.0f, 85.0f, 90.0f, 95.0f}) {
        for (int i = 0; i <= 20; ++i) {
            const float Phi = static_cast<float>(i) / 20.0f;
            const float xa1 = inlet_ratio(T1c, Phi);
            const std::string where = state_name(T1c, Phi, T1c);
            const DewPoint mended = coil::dew_point_walk(xa1, T1c);
            const std::optional<DewPoint> plain = plain_rule_walk(xa1, T1c, mended.steps + 5000);
            if (plain) {
                expect_same(mended, *plain, where);
                continue;
            }
            ++hangs;
            EXPECT_GT(T1c, 70.0f) << where;
            EXPECT_GT(mended.steps, 0) << where;
            EXPECT_LT(mended.xsTwp, xa1 - 0.000001f) << where;
        }
    }
    EXPECT_GT(hangs, 0);
}

// The jumped search against the literal walk, bit for bit, over inlet states from 0 to 50 degC
// (and a few hotter ones), Phi from 0 to 1 in steps of 0.01 and a few finer ones.
class SearchAgainstWalk : public testing::TestWithParam<float> {};

TEST_P(SearchAgainstWalk, SameStopAndStepsForEveryHumidity) {
    const float T1c = GetParam();
    std::vector<float> humidities;
    for (int i = 0; i <= 100; ++i)
        humidities.push_back(static_cast<float>(i) / 100.0f);
    for (float Phi : {0.001f, 0.0137f, 0.333f, 0.9991f, 0.9999f})
        humidities.push_back(Phi);
    for (float Phi : humidities) {
        const float xa1 = inlet_ratio(T1c, Phi);
        expect_same(coil::dew_point_search(xa1, T1c), coil::dew_point_walk(xa1, T1c),
                    state_name(T1c, Phi, T1c));
    }
}

INSTANTIATE_TEST_SUITE_P(InletTemperatures, SearchAgainstWalk,
                         testing::Values(0.0f, 0.05f, 4.0f, 7.3f, 12.5f, 16.0f, 19.99f, 25.0f,
                                         31.9f, 32.0f, 38.6f, 44.4f, 50.0f, 64.0f, 80.0f),
                         [](const auto& info) {
                             return "T1_" + coil::test_names::number_name(info.param);
                         });

// Resumed searches: from the dew point of Phi = 1 (the inlet temperature) with Phi lowered to
// 0.999, from a previous dew point with the humidity unchanged, and from starts below and above.
TEST(SearchAgainstWalk, ResumedStartsGiveTheSameStopAndSteps) {
    for (int i = 0; i <= 100; ++i) {
        const float T1c = 0.5f * static_cast<float>(i);
        const float xa1 = inlet_ratio(T1c, 0.999f);
        expect_same(coil::dew_point_search(xa1, T1c), coil::dew_point_walk(xa1, T1c),
                    state_name(T1c, 0.999f, T1c));

        const float xaHalf = inlet_ratio(T1c, 0.5f);
        const DewPoint previous = coil::dew_point_search(xaHalf, T1c);
        for (float start :
             {previous.Twp, previous.Twp + 0.37f, previous.Twp + 5.0f, previous.Twp - 0.01f}) {
            expect_same(coil::dew_point_search(xaHalf, start), coil::dew_point_walk(xaHalf, start),
                        state_name(T1c, 0.5f, start));
        }
    }
}

// Inputs the calculation never produces must still end the walk, the same way in both.
struct OddCase {
    const char* name;
    float xa1;
    float start;
    bool stopsAtOnce;
};
void PrintTo(const OddCase& c, std::ostream* os) {
    *os << c.name;
}

class OddDewInput : public testing::TestWithParam<OddCase> {};

TEST_P(OddDewInput, WalkEndsAndSearchAgrees) {
    const OddCase& c = GetParam();
    const DewPoint walk = coil::dew_point_walk(c.xa1, c.start);
    if (c.stopsAtOnce) {
        EXPECT_EQ(walk.steps, 0);
    }
    expect_same(coil::dew_point_search(c.xa1, c.start), walk, c.name);
}

constexpr float not_a_number = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Bounds, OddDewInput,
    testing::Values(OddCase{"nan_ratio", not_a_number, 30.0f, true},
                    OddCase{"nan_start", 0.01f, not_a_number, true},
                    // above some 4096 degC a step of 0.0001 no longer moves the float
                    OddCase{"start_too_high_to_move", 0.01f, 1e6f, true},
                    OddCase{"infinite_start", 0.01f, infinity, true},
                    OddCase{"minus_infinite_start", 0.01f, -infinity, true},
                    // a start far below the dew point: x' is already below xa1
                    OddCase{"start_far_below", 0.01f, -150.0f, true},
                    OddCase{"dry_start_far_below", 0.0f, -150.0f, true},
                    // more vapour than saturation holds (Phi above 1): stop at the inlet
                    OddCase{"supersaturated", 0.03f, 30.0f, true},
                    // starts above 100 degC: x' passes the pole at 760 mmHg on the way down
                    OddCase{"start_above_100C", 0.01f, 120.0f, false},
                    OddCase{"start_just_above_the_pole", 5.0f, 100.5f, false},
                    // a negative ratio: the walk ends where the vapour pressure underflows
                    OddCase{"negative_ratio", -1.0f, 30.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DewPoint, NegativeRatioEndsWhereTheVapourPressureUnderflows) {
    const DewPoint d = coil::dew_point_walk(-1.0f, 30.0f);
    EXPECT_EQ(d.xsTwp, 0.0f);
    EXPECT_GT(d.Twp, -233.7f);
    EXPECT_LT(d.Twp, -190.0f);
}

// ---------------------------------------------------------------------------------------------
// Air-mixture properties

enum class Property { cp, mu, k };
enum Component { CO2 = 0, N2 = 1, O2 = 2, H2O = 3 };

float component_value(const coil::ComponentMemory& m, Property p, int component) {
    switch (p) {
    case Property::cp:
        return m.cp[component];
    case Property::mu:
        return m.mu[component];
    case Property::k:
        return m.k[component];
    }
    return 0.0f;
}

struct BranchCase {
    const char* name; // property, component, t and the range whose polynomial applies
    float t;
    Property property;
    Component component;
    double expected; // the polynomial in theta = (273 + t) / 100, in double
};
void PrintTo(const BranchCase& c, std::ostream* os) {
    *os << c.name;
}

class ComponentBranch : public testing::TestWithParam<BranchCase> {};

TEST_P(ComponentBranch, BorderUsesTheRangeThatIncludesIt) {
    const BranchCase& c = GetParam();
    coil::ComponentMemory memory;
    coil::air_properties(c.t, {0.77f, 0.21f, 0.02f}, 0.02f, memory);
    EXPECT_NEAR(component_value(memory, c.property, c.component), c.expected,
                2e-6 * std::fabs(c.expected) + 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ComponentBranch,
    testing::Values(
        BranchCase{"cp_N2_at_527_upper", 527.0f, Property::cp, N2, 0.268024},
        BranchCase{"cp_N2_at_127_127to527", 127.0f, Property::cp, N2, 0.24952},
        BranchCase{"cp_N2_at_126_m73to127", 126.0f, Property::cp, N2, 0.25008603},
        BranchCase{"cp_N2_at_m72_m73to127", -72.0f, Property::cp, N2, 0.24929009},
        BranchCase{"cp_N2_at_m73_quadratic_m173to_m73", -73.0f, Property::cp, N2, 0.2491},
        BranchCase{"cp_N2_at_m172_quadratic", -172.0f, Property::cp, N2, 0.25547362},
        BranchCase{"cp_O2_at_127_upper", 127.0f, Property::cp, O2, 0.2247764},
        BranchCase{"cp_O2_at_126_lower", 126.0f, Property::cp, O2, 0.22491836},
        BranchCase{"cp_O2_at_m173_lower_included", -173.0f, Property::cp, O2, 0.222943},
        BranchCase{"cp_H2O_at_207_upper", 207.0f, Property::cp, H2O, 0.528999731},
        BranchCase{"cp_H2O_at_100_100to207", 100.0f, Property::cp, H2O, 0.484038647},
        BranchCase{"cp_H2O_at_99_0to100", 99.0f, Property::cp, H2O, 0.483492017},
        BranchCase{"cp_H2O_at_0p5_0to100", 0.5f, Property::cp, H2O, 0.442985428},
        BranchCase{"cp_CO2_at_20", 20.0f, Property::cp, CO2, 0.20299612},
        BranchCase{"mu_CO2_at_20", 20.0f, Property::mu, CO2, 0.00176908901},
        BranchCase{"mu_N2_at_20", 20.0f, Property::mu, N2, 0.0628099552},
        BranchCase{"mu_O2_at_20_quartic", 20.0f, Property::mu, O2, 0.0731903938},
        BranchCase{"mu_H2O_at_227_upper", 227.0f, Property::mu, H2O, 0.0621943},
        BranchCase{"mu_H2O_at_226_0to227", 226.0f, Property::mu, H2O, 0.0605581673},
        BranchCase{"mu_H2O_at_0p5_0to227", 0.5f, Property::mu, H2O, 0.0323912828},
        BranchCase{"k_CO2_at_227_upper", 227.0f, Property::k, CO2, 0.0291},
        BranchCase{"k_CO2_at_226_m73to227", 226.0f, Property::k, CO2, 0.027977027},
        BranchCase{"k_CO2_at_m73_lower_included", -73.0f, Property::k, CO2, 0.00804},
        BranchCase{"k_N2_at_527_upper", 527.0f, Property::k, N2, 0.0471818},
        BranchCase{"k_N2_at_526_m173to527", 526.0f, Property::k, N2, 0.047157505},
        BranchCase{"k_N2_at_m173_lower_included", -173.0f, Property::k, N2, 0.0082028},
        BranchCase{"k_O2_at_20", 20.0f, Property::k, O2, 0.0222145701},
        // the upper water-vapour conductivity polynomial is negative here, as the table has it
        BranchCase{"k_H2O_at_207_upper", 207.0f, Property::k, H2O, -0.0073162336},
        BranchCase{"k_H2O_at_206_0to207", 206.0f, Property::k, H2O, 0.0291877185},
        BranchCase{"k_H2O_at_0p5_0to207", 0.5f, Property::k, H2O, 0.0141341547}),
    [](const auto& info) { return std::string(info.param.name); });

// Outside every range a component keeps the value of the previous evaluation of the run: first
// evaluate at 20 degC, then at t, and see which of the twelve values stayed.
struct MemoryCase {
    const char* name;
    float t;
    std::vector<std::pair<Property, Component>> kept;
};
void PrintTo(const MemoryCase& c, std::ostream* os) {
    *os << c.name;
}

class ComponentMemoryRule : public testing::TestWithParam<MemoryCase> {};

TEST_P(ComponentMemoryRule, OnlyTheComponentsWithoutAFormulaKeepTheirValues) {
    const MemoryCase& c = GetParam();
    coil::ComponentMemory memory;
    coil::air_properties(20.0f, {0.77f, 0.21f, 0.02f}, 0.02f, memory);
    const coil::ComponentMemory at20 = memory;
    coil::air_properties(c.t, {0.77f, 0.21f, 0.02f}, 0.02f, memory);
    for (Property p : {Property::cp, Property::mu, Property::k}) {
        for (int comp = 0; comp < 4; ++comp) {
            bool kept = false;
            for (const auto& [kp, kc] : c.kept)
                kept = kept || (kp == p && kc == comp);
            const float before = component_value(at20, p, comp);
            const float after = component_value(memory, p, comp);
            if (kept) {
                EXPECT_EQ(after, before) << "property " << int(p) << " component " << comp;
            } else {
                EXPECT_NE(after, before) << "property " << int(p) << " component " << comp;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ComponentMemoryRule,
    testing::Values(
        MemoryCase{"zero_no_water_formula",
                   0.0f,
                   {{Property::cp, H2O}, {Property::mu, H2O}, {Property::k, H2O}}},
        MemoryCase{
            "below_m73_no_CO2_conductivity",
            -73.5f,
            {{Property::k, CO2}, {Property::cp, H2O}, {Property::mu, H2O}, {Property::k, H2O}}},
        MemoryCase{"at_m173_no_N2_specific_heat",
                   -173.0f,
                   {{Property::cp, N2},
                    {Property::k, CO2},
                    {Property::cp, H2O},
                    {Property::mu, H2O},
                    {Property::k, H2O}}},
        MemoryCase{"below_m173_no_N2_O2_specific_heat_no_N2_conductivity",
                   -174.0f,
                   {{Property::cp, N2},
                    {Property::cp, O2},
                    {Property::k, N2},
                    {Property::k, CO2},
                    {Property::cp, H2O},
                    {Property::mu, H2O},
                    {Property::k, H2O}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A first evaluation of a run at t <= 0: the water-vapour properties are still zero, so the
// vapour adds to RhoN but nothing to the numerators of Ca, Va and Ka.
TEST(AirProperties, FirstEvaluationBelowZeroGivesWaterVapourNothingButDensity) {
    coil::ComponentMemory memory;
    const coil::DryAir dry{0.77f, 0.21f, 0.02f};
    const coil::AirProperties a = coil::air_properties(-10.0f, dry, 0.01f, memory);
    EXPECT_EQ(memory.cp[H2O], 0.0f);
    EXPECT_EQ(memory.mu[H2O], 0.0f);
    EXPECT_EQ(memory.k[H2O], 0.0f);

    // rho_i = normal density x humid share, share = dry share x (1 - H2O)
    const double rCO2 = 1.9643 * 0.02 * 0.99, rN2 = 1.25 * 0.77 * 0.99, rO2 = 1.4286 * 0.21 * 0.99;
    const double rH2O = 0.8036 * 0.01;
    const double rhoN = rCO2 + rN2 + rO2 + rH2O;
    EXPECT_NEAR(a.RhoN, rhoN, 1e-6);
    const double caNumerator = rCO2 * memory.cp[CO2] + rN2 * memory.cp[N2] + rO2 * memory.cp[O2];
    EXPECT_NEAR(a.Ca, caNumerator / rhoN, 1e-6);
    const double kaNumerator = rCO2 * memory.k[CO2] + rN2 * memory.k[N2] + rO2 * memory.k[O2];
    EXPECT_NEAR(a.Ka, kaNumerator / rhoN, 1e-8);
}

// Da = RhoN 273 / (273 + t); Ca, Va, Ka weighted by the partial normal densities; Pra = Ca Va / Ka
struct MixtureCase {
    const char* name;
    float t;
    float H2O;
    double RhoN, Da, Ca, Va, Ka, Pra;
};
void PrintTo(const MixtureCase& c, std::ostream* os) {
    *os << c.name;
}

class Mixture : public testing::TestWithParam<MixtureCase> {};

TEST_P(Mixture, HandComputedPropertiesOfTheDefaultAir) {
    const MixtureCase& c = GetParam();
    coil::ComponentMemory memory;
    const coil::AirProperties a = coil::air_properties(c.t, {0.77f, 0.21f, 0.02f}, c.H2O, memory);
    EXPECT_NEAR(a.RhoN, c.RhoN, 2e-6 * c.RhoN);
    EXPECT_NEAR(a.Da, c.Da, 2e-6 * c.Da);
    EXPECT_NEAR(a.Ca, c.Ca, 2e-6 * c.Ca);
    EXPECT_NEAR(a.Va, c.Va, 2e-6 * c.Va);
    EXPECT_NEAR(a.Ka, c.Ka, 2e-6 * c.Ka);
    EXPECT_NEAR(a.Pra, c.Pra, 4e-6 * c.Pra);
    EXPECT_FLOAT_EQ(a.N2, 0.77f * (1.0f - c.H2O));
    EXPECT_FLOAT_EQ(a.O2, 0.21f * (1.0f - c.H2O));
    EXPECT_FLOAT_EQ(a.CO2, 0.02f * (1.0f - c.H2O));
    EXPECT_EQ(a.H2O, c.H2O);
}

INSTANTIATE_TEST_SUITE_P(
    DefaultComposition, Mixture,
    testing::Values(MixtureCase{"at20", 20.0f, 0.02f, 1.29182816, 1.20364876, 0.243418702,
                                0.0629967291, 0.0215873433, 0.71035059},
                    MixtureCase{"at45", 45.0f, 0.02f, 1.29182816, 1.10902229, 0.243963336,
                                0.0671992717, 0.0231629603, 0.70777475},
                    MixtureCase{"at150_upper_water_specific_heat", 150.0f, 0.05f, 1.2768824,
                                0.824087223, 0.251367397, 0.0827812939, 0.0292919765, 0.71038287}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AirProperties, WaterVapourBelowOneThousandthCountsAsNone) {
    const coil::DryAir dry{0.77f, 0.21f, 0.02f};
    coil::ComponentMemory memory;
    coil::air_properties(20.0f, dry, 0.02f, memory); // water-vapour properties now set

    const coil::AirProperties below = coil::air_properties(20.0f, dry, 0.0009f, memory);
    EXPECT_EQ(below.H2O, 0.0f);
    EXPECT_FLOAT_EQ(below.N2, 0.77f * 0.9991f);
    // RhoN = 1.9643 CO2 + 1.25 N2 + 1.4286 O2 of the reduced shares, no vapour term
    const double dryPart = (1.9643 * 0.02 + 1.25 * 0.77 + 1.4286 * 0.21) * 0.9991;
    EXPECT_NEAR(below.RhoN, dryPart, 1e-6);
    const double ca = (1.9643 * 0.02 * memory.cp[CO2] + 1.25 * 0.77 * memory.cp[N2] +
                       1.4286 * 0.21 * memory.cp[O2]) *
                      0.9991 / dryPart;
    EXPECT_NEAR(below.Ca, ca, 1e-6);

    const coil::AirProperties at = coil::air_properties(20.0f, dry, 0.001f, memory);
    EXPECT_EQ(at.H2O, 0.001f);
    EXPECT_NEAR(at.RhoN, (1.9643 * 0.02 + 1.25 * 0.77 + 1.4286 * 0.21) * 0.999 + 0.8036 * 0.001,
                1e-6);
}

} // namespace
