#include "engine/humid_air.h"
#include "engine/units.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace coil {

// ---------------------------------------------------------------------------------------------
// Dew point

namespace {

constexpr float dew_step = 0.0001f;
constexpr float dew_window = 0.000001f;

// x' of the walk: the saturation humidity ratio with |760 - ps| below the line.
float walk_ratio(float Twp) {
    const float p = ps(Twp);
    return 0.622f * p / std::fabs(760.0f - p);
}

// Whether the walk ends at a point with this x'. The stop proper is |xa1 - x'| < 0.000001. At
// high dew points one step carries x' across the whole window, so the walk also ends at the
// first x' below xa1 (a start already below xa1 ends at once). A NaN on either side ends it,
// and so does an x' of zero: the vapour pressure has underflowed, and no lower temperature
// holds more water (reached only with a negative xa1).
bool walk_stops(float xa1, float xPrime) {
    if (std::fabs(xa1 - xPrime) < dew_window) return true;
    if (!(xPrime >= xa1)) return true;
    return xPrime <= 0.0f;
}

// The literal walk from d.Twp: one 0.0001 degC step at a time. It also ends where a step no
// longer moves the temperature (|Twp| of some thousands of degrees, or infinite), so it ends
// for every float input.
void walk_on(DewPoint& d, float xa1) {
    for (;;) {
        d.xsTwp = walk_ratio(d.Twp);
        if (walk_stops(xa1, d.xsTwp)) return;
        const float next = d.Twp - dew_step;
        if (next == d.Twp || std::isnan(next)) return;
        d.Twp = next;
        ++d.steps;
    }
}

// An integer key in float order: keys compare as the floats do, and inside one binade a step
// of the walk lowers the key by the same whole number of ulps, on both sides of zero.
std::int64_t key_of(float f) {
    const auto bits = std::bit_cast<std::uint32_t>(f);
    const std::int64_t magnitude = bits & 0x7fffffffu;
    return (bits >> 31) != 0 ? -magnitude : magnitude;
}

float from_key(std::int64_t key) {
    if (key >= 0) return std::bit_cast<float>(static_cast<std::uint32_t>(key));
    return std::bit_cast<float>(static_cast<std::uint32_t>(-key) | 0x80000000u);
}

// Ulps from key to the border of its binade that the walk meets next: the power of two below a
// positive temperature, the one above the magnitude of a negative one.
std::int64_t room_in_binade(std::int64_t key) {
    constexpr std::int64_t binade = std::int64_t{1} << 23;
    const std::int64_t magnitude = key >= 0 ? key : -key;
    const std::int64_t bottom = (magnitude / binade) * binade;
    return key > 0 ? magnitude - bottom : bottom + binade - magnitude;
}

// Moves d down the walk's own float grid, without looking at x', to the last point of the grid
// at or above `landing`. Inside a binade k steps are k times the ulps of one step, counted
// exactly in integers; near the borders of a binade (and near zero, where every binade is
// short) it takes literal steps, which also let the step size settle: in the binade from 0.125
// to 0.25 the step is a tie of the rounding and alternates until the mantissa is even.
void jump_along_grid(DewPoint& d, float landing) {
    const std::int64_t target = key_of(landing);
    while (key_of(d.Twp) > target) {
        const float next = d.Twp - dew_step;
        if (!(next < d.Twp)) return; // the step no longer moves: leave it to the walk
        const std::int64_t key = key_of(d.Twp);
        const std::int64_t nextKey = key_of(next);
        if (nextKey < target) return;
        d.Twp = next;
        ++d.steps;

        const std::int64_t step = nextKey - key_of(next - dew_step);
        if (step <= 0 || step != key - nextKey || nextKey == 0) continue;
        // two whole steps short of the border, so every jumped step rounds inside the binade
        const std::int64_t jump =
            std::min(room_in_binade(nextKey) / step - 2, (nextKey - target) / step);
        if (jump <= 0) continue;
        d.Twp = from_key(nextKey - jump * step);
        d.steps += jump;
    }
}

// Where the walk is expected to stop: the vapour-pressure law inverted in closed form for
// x' = xa1 + 0.000001, p = 760 x / (0.622 + x), t = 3987.1 / (18.5815 - ln p) - 233.7.
float expected_stop(float xa1) {
    const float x = xa1 + dew_window;
    const float p = 760.0f * x / (0.622f + x);
    return 3987.1f / (18.5815f - std::log(p)) - 233.7f;
}

// A jump lands this far above the expected stop; the closed form misses the stop of the float
// walk by far less (well under 0.001 degC for dew points from -76 to 97 degC).
constexpr float landing_margin = 0.005f;

// The landing point is safe when x' there is clear of the window by 0.00001 x' (some eighty ulps
// of x', far more than the rounding of ps can wiggle it). Below 100 degC x' falls steadily as the
// temperature falls, so every jumped point between the landing and 100 degC is then clear too;
// above 100 degC x' rises towards the pole at 760 mmHg as the temperature falls, so there the
// start, which did not stop the walk, bounds every jumped point.
bool clear_of_stop(float xa1, float xPrime) {
    return std::isfinite(xPrime) && xPrime > 0.0f && xPrime - xa1 >= dew_window + xPrime * 0.00001f;
}

} // namespace

DewPoint dew_point_walk(float xa1, float TwpStart) {
    DewPoint d;
    d.Twp = TwpStart;
    walk_on(d, xa1);
    return d;
}

DewPoint dew_point_search(float xa1, float TwpStart) {
    DewPoint d;
    d.Twp = TwpStart;
    d.xsTwp = walk_ratio(d.Twp);
    if (walk_stops(xa1, d.xsTwp)) return d;

    const float landing = expected_stop(xa1) + landing_margin;
    if (std::isfinite(landing) && landing < d.Twp) {
        DewPoint jumped = d;
        jump_along_grid(jumped, landing);
        // The jump is kept only where the walk provably would not have stopped on the way;
        // otherwise the walk goes the whole way step by step.
        if (clear_of_stop(xa1, walk_ratio(jumped.Twp))) d = jumped;
    }
    walk_on(d, xa1);
    return d;
}

namespace {

// The inlet air's humidity ratio and its water-vapour fraction.
struct InletHumidity {
    float xa1 = 0;
    float y = 0;
};

InletHumidity inlet_humidity(float T1, float Phi) {
    InletHumidity h;
    const float pv = Phi * ps(T1 - units::kelvin_offset);
    h.xa1 = 0.622f * pv / (760.0f - pv);
    h.y = h.xa1 / (0.622f + h.xa1);
    return h;
}

// x2, the saturation humidity ratio at the air outlet T2L (K).
float outlet_ratio(float T2L) {
    const float p2 = ps(T2L - units::kelvin_offset);
    return 0.622f * p2 / (760.0f - p2);
}

void take_dew_point(HumidState& s, const DewPoint& dew) {
    s.Twp = dew.Twp;
    s.xsTwp = dew.xsTwp;
    s.dewSteps = dew.steps;
}

} // namespace

HumidState humid_air_state(float T1, float Phi, float T2L, float TwpStart) {
    HumidState s;
    const InletHumidity inlet = inlet_humidity(T1, Phi);
    s.xa1 = inlet.xa1;
    take_dew_point(s, dew_point_search(s.xa1, TwpStart));
    s.x2 = outlet_ratio(T2L);
    s.H2O = inlet.y;
    return s;
}

const HumidState& HumidAirTrack::form(float T1, float Phi, float T2L, float TwpStart) {
    const bool inletChanged = !formed_ || !same_bits(T1, T1_) || !same_bits(Phi, Phi_);
    if (inletChanged) {
        const InletHumidity inlet = inlet_humidity(T1, Phi);
        state_.xa1 = inlet.xa1;
        state_.H2O = inlet.y;
        T1_ = T1;
        Phi_ = Phi;
    }
    if (inletChanged || !same_bits(TwpStart, TwpStart_)) {
        take_dew_point(state_, dew_point_search(state_.xa1, TwpStart));
        TwpStart_ = TwpStart;
    }
    if (!formed_ || !same_bits(T2L, T2L_)) outlet(T2L);
    formed_ = true;
    return state_;
}

void HumidAirTrack::outlet(float T2L) {
    state_.x2 = outlet_ratio(T2L);
    T2L_ = T2L;
}

// ---------------------------------------------------------------------------------------------
// Air-mixture properties

namespace {

// The powers of theta = (273 + t) / 100, each formed as theta * theta * ... from the left, as
// every formula forms them.
struct Powers {
    float t1, t2, t3, t4;

    explicit Powers(float theta) : t1(theta) {
        t2 = t1 * theta;
        t3 = t2 * theta;
        t4 = t3 * theta;
    }
};

// The polynomials of the component formulas: c0 theta^n + ... + cn, summed from the highest
// term; a factor written outside the bracket multiplies the sum.
float quadratic(const Powers& p, float c0, float c1, float c2) {
    return c0 * p.t2 + c1 * p.t1 + c2;
}

float cubic(const Powers& p, float c0, float c1, float c2, float c3) {
    return c0 * p.t3 + c1 * p.t2 + c2 * p.t1 + c3;
}

float quartic(const Powers& p, float c0, float c1, float c2, float c3, float c4) {
    return c0 * p.t4 + c1 * p.t3 + c2 * p.t2 + c3 * p.t1 + c4;
}

// The component properties (specific heat, viscosity, conductivity of CO2, N2, O2 and water
// vapour) are polynomials in theta fitted to tables, one per temperature range; where the
// tables came from is not stated. Each component has one formula per temperature range, the ranges
// of a component apart from each other, with their own kind of border on each side (written out at
// each chain). Outside every range a component keeps the value of the previous evaluation of the
// run, and so it does at a temperature without a value (NaN): no comparison holds for it. Component
// order CO2, N2, O2, H2O.

void specific_heats(float t, const Powers& p, float (&cp)[4]) {
    if (!std::isnan(t)) cp[0] = quadratic(p, -0.0012f, 0.0286f, 0.1295f);
    // [527, inf), [127, 527), (-73, 127), (-173, -73]
    if (t >= 527.0f)
        cp[1] = cubic(p, 2e-06f, -0.0003f, 0.0104f, 0.203f);
    else if (t >= 127.0f)
        cp[1] = cubic(p, -2e-05f, 0.0008f, -0.0026f, 0.2484f);
    else if (t > -73.0f)
        cp[1] = cubic(p, -0.0001f, 0.0015f, -0.0058f, 0.2557f);
    else if (t > -173.0f)
        cp[1] = quadratic(p, 0.0062f, -0.0251f, 0.2745f);
    // [127, inf), [-173, 127)
    if (t >= 127.0f)
        cp[2] = 0.01f * cubic(p, -0.0032f, 0.0262f, 0.71956f, 19.385f);
    else if (t >= -173.0f)
        cp[2] = 0.01f * cubic(p, -0.0245f, 0.4237f, -1.5359f, 23.431f);
    // [207, inf), [100, 207), (0, 100)
    if (t >= 207.0f)
        cp[3] = 0.01f * cubic(p, -0.00564f, 1.2578f, -7.745f, 61.72f);
    else if (t >= 100.0f)
        cp[3] = 0.01f * cubic(p, -0.4147f, 6.7899f, -36.191f, 110.45f);
    else if (t > 0.0f)
        cp[3] = 0.01f * cubic(p, 2.3423f, -18.66f, 50.797f, -2.97f);
}

void viscosities(float t, const Powers& p, float (&mu)[4]) {
    if (!std::isnan(t)) {
        mu[0] = 3e-05f * cubic(p, 2.3423f, -0.0011f, 0.0224f, -0.0042f);
        mu[1] = 0.001f * cubic(p, 0.0516f, -1.6087f, 25.045f, 1.9407f);
        mu[2] = 0.001f * quartic(p, -0.0072f, 0.2297f, -3.1748f, 33.382f, -2.6107f);
    }
    // [227, inf), (0, 227)
    if (t >= 227.0f)
        mu[3] = 0.001f * cubic(p, -0.032f, 0.5951f, 11.28f, -5.0832f);
    else if (t > 0.0f)
        mu[3] = 0.001f * cubic(p, -0.415f, 6.0943f, -15.486f, 37.649f);
}

void conductivities(float t, const Powers& p, float (&k)[4]) {
    // [227, inf), [-73, 227)
    if (t >= 227.0f)
        k[0] = cubic(p, 2e-05f, -0.0006f, 0.0123f, -0.0199f);
    else if (t >= -73.0f)
        k[0] = cubic(p, 2e-05f, -3e-05f, 0.0061f, -0.0042f);
    // [527, inf), [-173, 527)
    if (t >= 527.0f)
        k[1] = 0.001f * cubic(p, -0.0201f, 0.7047f, -3.5091f, 40.445f);
    else if (t >= -173.0f)
        k[1] = 0.001f * cubic(p, 0.0217f, -0.5506f, 8.9424f, -0.2107f);
    if (!std::isnan(t)) k[2] = 0.001f * cubic(p, 0.0209f, -0.5005f, 9.0943f, -0.6607f);
    // [207, inf), (0, 207)
    if (t >= 207.0f)
        k[3] = 0.001f * cubic(p, -0.0188f, -0.7936f, 1.9478f, 3.698f);
    else if (t > 0.0f)
        k[3] = 0.001f * cubic(p, -0.0076f, 0.405f, 4.6085f, -1.3441f);
}

} // namespace

AirMixture air_mixture(const DryAir& dry, float H2O) {
    AirMixture m;
    m.CO2 = dry.CO2 * (1.0f - H2O);
    m.N2 = dry.N2 * (1.0f - H2O);
    m.O2 = dry.O2 * (1.0f - H2O);
    m.H2O = H2O;

    m.rhoCO2 = 1.9643f * m.CO2;
    m.rhoN2 = 1.25f * m.N2;
    m.rhoO2 = 1.4286f * m.O2;
    m.rhoH2O = 0.8036f * m.H2O;
    if (m.H2O < 0.001f) {
        m.H2O = 0.0f;
        m.rhoH2O = 0.0f;
    }

    m.RhoN = m.rhoCO2 + m.rhoN2 + m.rhoO2 + m.rhoH2O;
    m.normalMass = m.RhoN * units::kelvin_offset;
    return m;
}

AirProperties air_properties(float t, const DryAir& dry, float H2O, ComponentMemory& memory) {
    return air_properties(t, air_mixture(dry, H2O), memory);
}

AirProperties air_properties(float t, const AirMixture& m, ComponentMemory& memory) {
    AirProperties a;
    a.CO2 = m.CO2;
    a.N2 = m.N2;
    a.O2 = m.O2;
    a.H2O = m.H2O;
    a.RhoN = m.RhoN;
    a.Da = m.normalMass / (units::kelvin_offset + t);
    const float rhoCO2 = m.rhoCO2;
    const float rhoN2 = m.rhoN2;
    const float rhoO2 = m.rhoO2;
    const float rhoH2O = m.rhoH2O;

    const Powers powers((units::kelvin_offset + t) / 100.0f);
    specific_heats(t, powers, memory.cp);
    viscosities(t, powers, memory.mu);
    conductivities(t, powers, memory.k);

    const float* cp = memory.cp;
    const float* mu = memory.mu;
    const float* k = memory.k;
    a.Ca = (rhoCO2 * cp[0] + rhoN2 * cp[1] + rhoO2 * cp[2] + rhoH2O * cp[3]) / a.RhoN;
    a.Va = (rhoCO2 * mu[0] + rhoN2 * mu[1] + rhoO2 * mu[2] + rhoH2O * mu[3]) / a.RhoN;
    a.Ka = (rhoCO2 * k[0] + rhoN2 * k[1] + rhoO2 * k[2] + rhoH2O * k[3]) / a.RhoN;
    a.Pra = a.Ca * a.Va / a.Ka;
    return a;
}

} // namespace coil
