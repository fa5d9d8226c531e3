#pragma once
// Humid air at a total pressure of 760 mmHg: vapour pressure, humidity ratios, the dew point of
// the inlet air and the properties of the N2-O2-CO2-H2O mixture.
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

namespace coil {

// Saturation vapour pressure of water over a flat surface, mmHg, t in degC: an Antoine-type
// law, ln p = A - B / (t + C), with its constants fitted to steam tables; the range they were
// fitted over is not stated (the dew-point search uses it from about -76 to 97 degC).
inline float ps(float t) {
    return std::exp(18.5815f - 3987.1f / (t + 233.7f));
}

// Saturation humidity ratio, kg water per kg dry air, t in degC, at the total pressure of
// 760 mmHg: 0.622 is the ratio of the molar masses of water and air.
inline float xs(float t) {
    const float p = ps(t);
    return 0.622f * p / (760.0f - p);
}

struct DewPoint {
    float Twp = 0;   // degC
    float xsTwp = 0; // x' at the stop
    long steps = 0;  // steps of 0.0001 degC the walk took
};

// The downward dew-point walk, one 0.0001 degC step at a time from TwpStart, until x' comes
// within 0.000001 of xa1 (or first falls below it, where one step moves x' across the whole
// window).
DewPoint dew_point_walk(float xa1, float TwpStart);
// The same stop, bit for bit and with the same step count, reached by jumping along the
// walk's own float grid.
DewPoint dew_point_search(float xa1, float TwpStart);

// Humid-air state of the inlet air for one pass.
struct HumidState {
    float xa1 = 0;   // inlet humidity ratio
    float H2O = 0;   // water-vapour fraction of the humid air, pv / 760
    float Twp = 0;   // dew point, degC
    float xsTwp = 0; // saturation humidity ratio at the dew point
    float x2 = 0;    // saturation humidity ratio at T2L
    long dewSteps = 0;
};
// T1, T2L in K; Phi a fraction; TwpStart in degC (the previous pass's dew point).
HumidState humid_air_state(float T1, float Phi, float T2L, float TwpStart);

// The humid-air state pass after pass: the same state, bit for bit and with the same dew-point
// step count, as humid_air_state with the same arguments, each part formed anew only when what
// it depends on differs from the previous call: the inlet ratio on T1 and Phi, the dew point on
// the inlet ratio and TwpStart, x2 on T2L.
class HumidAirTrack {
  public:
    const HumidState& state(float T1, float Phi, float T2L, float TwpStart) {
        // The pass after pass of one run: the same inlet and dew-point start, a new T2L at most.
        if (formed_ && same_bits(T1, T1_) && same_bits(Phi, Phi_) &&
            same_bits(TwpStart, TwpStart_)) {
            if (!same_bits(T2L, T2L_)) outlet(T2L);
            return state_;
        }
        return form(T1, Phi, T2L, TwpStart);
    }

  private:
    static bool same_bits(float a, float b) {
        return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    }
    const HumidState& form(float T1, float Phi, float T2L, float TwpStart);
    void outlet(float T2L);

    bool formed_ = false;
    float T1_ = 0, Phi_ = 0, T2L_ = 0, TwpStart_ = 0;
    HumidState state_;
};

struct DryAir {
    float N2 = 0, O2 = 0, CO2 = 0; // shares of the dry air, fractions
};

// Component properties of the run, kept between evaluations: a component outside every
// temperature range of its formula keeps the value the previous evaluation gave it.
// Index order: CO2, N2, O2, H2O.
struct ComponentMemory {
    float cp[4] = {0, 0, 0, 0};
    float mu[4] = {0, 0, 0, 0};
    float k[4] = {0, 0, 0, 0};
};

struct AirProperties {
    float N2 = 0, O2 = 0, CO2 = 0, H2O = 0; // humid-air shares (H2O zeroed below 0.001)
    float RhoN = 0;                         // normal density of the humid air, kg/m3
    float Da = 0, Ca = 0, Va = 0, Ka = 0, Pra = 0;
};

// Mixture properties at t (degC).
AirProperties air_properties(float t, const DryAir& dry, float H2O, ComponentMemory& memory);

// The humid air's shares and normal densities, which follow from the dry air and the
// water-vapour fraction alone; air_properties with them gives the same floats, bit for bit.
struct AirMixture {
    float N2 = 0, O2 = 0, CO2 = 0, H2O = 0;             // humid-air shares (H2O zeroed below 0.001)
    float rhoCO2 = 0, rhoN2 = 0, rhoO2 = 0, rhoH2O = 0; // the components' parts of RhoN, kg/m3
    float RhoN = 0;                                     // normal density, kg/m3
    float normalMass = 0;                               // RhoN x 273
};
AirMixture air_mixture(const DryAir& dry, float H2O);
AirProperties air_properties(float t, const AirMixture& mixture, ComponentMemory& memory);

// Moist-air enthalpy, kcal per kg of dry air, t in degC: sensible heat of the dry air
// (0.24 kcal/(kg degC)), and of the vapour (0.441) on top of its latent heat at 0 degC
// (597.5 kcal/kg).
inline float hma(float t, float x) {
    return 0.24f * t + x * (0.441f * t + 597.5f);
}

} // namespace coil
