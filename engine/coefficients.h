#pragma once
// Heat-transfer coefficients of one pass: Forster-Zuber nucleate boiling inside the tubes, the
// finned air side, the wet-surface factor, fin efficiency and the overall coefficients. The
// formulas of every pass are defined here, where the solver's loop sees through them.
#include "engine/geometry.h"
#include "engine/humid_air.h"
#include "engine/input.h"
#include "engine/refrigerant.h"
#include "engine/units.h"

#include <cmath>

namespace coil {

// Saturation pressure of the refrigerant in the units of its fit (dPsat scales differences of
// it by 10^5 for the boiling coefficient), T in K: two quadratics in an index of 5 K steps from
// 213 K (-60 degC), joined at 253 K (-20 degC); fitted to tables, range not stated.
inline float Psat(float T) {
    if (T <= 253.0f) {
        const float n = 1.0f + (T - 213.0f) / 5.0f;
        return 0.0021f * (n * n) + 0.002f * n + 0.0248f;
    }
    const float n = 1.0f + (T - 253.0f) / 5.0f;
    return 0.0077f * (n * n) + 0.0012f * n + 0.02399f;
}

// |Psat(T) - Psat(Ts)| x 100000, kgf/m2.
inline float dPsat(float T, float Ts) {
    return std::fabs(Psat(T) - Psat(Ts)) * 100000.0f;
}

// The property group of the Forster-Zuber correlation.
float forster_zuber(const RefrigerantProperties& r);

// Hsd or Hsw for a wall at Twall (K).
inline float boiling_coefficient(float Fz, float Twall, float Ts, float CfHs) {
    // Forster-Zuber nucleate boiling: wall superheat and the saturation-pressure difference
    // between the wall and the refrigerant; the mass flux does not enter.
    return 0.00122f * Fz * std::pow(std::fabs(Twall - Ts), 0.24f) *
           std::pow(dPsat(Twall, Ts), 0.75f) * CfHs;
}

struct AirSide {
    float Reo = 0, Nuo = 0, Ha = 0;
};
AirSide air_side(const InputSet& in, const Geometry& g, float Gmax, float Va, float Ka);

// The factors of the air-side and fin formulas that depend on the coil alone, so the same floats
// in every pass: formed once, they spare the solver their powers pass after pass.
struct CoilFactors {
    float F = 0;         // pitch-ratio factor, ((Pv - Dc) / (Ph - Dc))^0.4, or 1
    float gapRatio = 0;  // ((Pv - Dc) / Dc)^-0.2
    float finRatio = 0;  // ((Pv - Dc) / (Pv - 2 Ft) + 1)^-0.2
    float Dfe = 0;       // fin cell diameter
    float rootRatio = 0; // (Dfe / Dc)^0.5
};
CoilFactors coil_factors(const InputSet& in, const Geometry& g);

// The same as air_side and fin_efficiency, bit for bit, with the coil's factors given.
inline AirSide air_side(const InputSet& in, const Geometry& g, const CoilFactors& f, float Gmax,
                        float Va, float Ka) {
    // Air-side Nusselt number of the plate-fin bank, Nu = 0.251 Re^0.67 times the gap, fin and
    // pitch-ratio factors, on the equivalent diameter De: an empirical correlation whose source
    // and range of Reynolds numbers are not stated.
    AirSide a;
    a.Reo = Gmax * g.De / Va;
    a.Nuo = 0.251f * std::pow(a.Reo, 0.67f) * f.gapRatio * f.finRatio * f.F;
    a.Ha = (Ka / g.De) * a.Nuo * in.CfHa;
    return a;
}

// Fin efficiency of the plate fin taken as a circular fin of the equivalent cell diameter Dfe
// around the collar Dc, in the closed approximation 1 / (1 + Ha (Dfe - Dc)^2 sqrt(Dfe / Dc) /
// (6 Cf Ft)); its source and range are not stated.
inline float fin_efficiency(const InputSet& in, const Geometry& g, const CoilFactors& f, float Ha) {
    return 1.0f /
           (1.0f + Ha * ((f.Dfe - g.Dc) * (f.Dfe - g.Dc)) * f.rootRatio / (6.0f * in.Cf * in.Ft));
}

// Wet-surface enhancement factor KC, from the wet-zone wall Tww and mean air Tmw (K): the heat
// the condensing vapour carries to the wall over the sensible heat alone, from the humidity
// difference between the air and the saturated wall (mass transfer by the analogy with heat
// transfer). The property fits below are fitted to tables, range not stated.
inline float wet_surface_factor(float Tww, float Tmw) {
    const float tc = Tww - units::kelvin_offset;
    const float ta = Tmw - units::kelvin_offset;
    const float xw = xs(tc);
    const float xa = xs(ta);
    const float tc2 = tc * tc;
    const float tc3 = tc * tc * tc;
    // Diffusivity of water vapour in air, m2/h; conductivity of air; latent heat of water;
    // density of saturated air at the wall.
    const float Dv = (0.13777f + 0.00089157f * tc + 1.3554e-06f * tc2 - 1.5656e-09f * tc3) *
                     0.0001f * units::seconds_per_hour;
    const float lambdaw = 0.02071f + 6.8564e-05f * tc - 3.1438e-08f * tc2 + 1.5673e-11f * tc3;
    const float rw = 606.126f - 0.75851f * tc + 0.00155845f * tc2 - 6.7249e-06f * tc3;
    const float rhow = 1.0f / (0.004555f * (tc + units::kelvin_offset) * (0.622f + xw));
    return 1.0f + (rhow / 0.64f) * Dv * std::fabs(xa - xw) * rw / (lambdaw * std::fabs(ta - tc));
}

float fin_cell_diameter(const InputSet& in);                           // Dfe
float fin_efficiency(const InputSet& in, const Geometry& g, float Ha); // Eta

// Kid (with Hsd) or Kiw (with Hsw), referred to the inner area.
inline float overall_coefficient(const InputSet& in, const Geometry& g, float Eta, float Ha,
                                 float Hs) {
    // Air side through the fin area alone, a flat tube wall, boiling, fouling, and the collar
    // resistance referred to the bare collar area.
    const float tt = (in.Do - in.Di) / 2.0f;
    return 1.0f / (g.piDi / (Eta * g.Af1 * Ha) + tt / in.Cm + 1.0f / Hs + in.Ri +
                   (g.piDi / g.Ab1) * in.Ro);
}

// Ko, air-side conductance per unit outer area.
inline float air_conductance(const InputSet& in, const Geometry& g, float Eta, float Ha) {
    // Here the collar resistance is referred to the collar perimeter.
    return 1.0f / (g.Ao1 / (Eta * g.Af1 * Ha) + (g.Ao1 / g.collar) * in.Ro);
}

} // namespace coil
