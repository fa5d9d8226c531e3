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

// |Psat(T) - Psat(Ts)| x 100000, kgf/m2, from the two pressures of the fit.
inline float saturation_pressure_difference(float PsatT, float PsatTs) {
    return std::fabs(PsatT - PsatTs) * 100000.0f;
}

inline float dPsat(float T, float Ts) {
    return saturation_pressure_difference(Psat(T), Psat(Ts));
}

// The property group of the Forster-Zuber correlation.
float forster_zuber(const RefrigerantProperties& r);

// What a run fixes on the refrigerant side of the boiling coefficient: the saturation
// temperature Ts (K), the fit's pressure there and the correction factor.
struct BoilingConditions {
    float Ts = 0, PsatTs = 0, CfHs = 0;
};
inline BoilingConditions boiling_conditions(float Ts, float CfHs) {
    return {Ts, Psat(Ts), CfHs};
}

// Hsd or Hsw for a wall at Twall (K).
inline float boiling_coefficient(float Fz, float Twall, const BoilingConditions& b) {
    // Forster-Zuber nucleate boiling: wall superheat and the saturation-pressure difference
    // between the wall and the refrigerant; the mass flux does not enter.
    return 0.00122f * Fz * std::pow(std::fabs(Twall - b.Ts), 0.24f) *
           std::pow(saturation_pressure_difference(Psat(Twall), b.PsatTs), 0.75f) * b.CfHs;
}
inline float boiling_coefficient(float Fz, float Twall, float Ts, float CfHs) {
    return boiling_coefficient(Fz, Twall, boiling_conditions(Ts, CfHs));
}

struct AirSide {
    float Reo = 0, Nuo = 0, Ha = 0;
};
AirSide air_side(const InputSet& in, const Geometry& g, float Gmax, float Va, float Ka);

// The factors of the air-side and fin formulas that depend on the coil alone, so the same floats
// in every pass: formed once, they spare the solver their powers pass after pass.
struct CoilFactors {
    float F = 0;             // pitch-ratio factor, ((Pv - Dc) / (Ph - Dc))^0.4, or 1
    float gapRatio = 0;      // ((Pv - Dc) / Dc)^-0.2
    float finRatio = 0;      // ((Pv - Dc) / (Pv - 2 Ft) + 1)^-0.2
    float Dfe = 0;           // fin cell diameter
    float rootRatio = 0;     // (Dfe / Dc)^0.5
    float finSpan = 0;       // (Dfe - Dc)^2
    float finConduction = 0; // 6 Cf Ft
};
CoilFactors coil_factors(const InputSet& in, const Geometry& g);

// The same as air_side above and fin_efficiency(in, g, Ha) below, bit for bit, with the coil's
// factors given.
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
inline float fin_efficiency(const CoilFactors& f, float Ha) {
    return 1.0f / (1.0f + Ha * f.finSpan * f.rootRatio / f.finConduction);
}
inline float fin_efficiency(const InputSet&, const Geometry&, const CoilFactors& f, float Ha) {
    return fin_efficiency(f, Ha);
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

// The resistances of the tube wall and of the fin collar, which the coil alone fixes.
struct WallResistances {
    float wall = 0;        // the flat tube wall, ((Do - Di) / 2) / Cm
    float collarInner = 0; // the collar referred to the bare collar area, (pi Di / Ab1) Ro
    float collarOuter = 0; // the collar referred to its perimeter, (Ao1 / (pi Dc)) Ro
};
inline WallResistances wall_resistances(const InputSet& in, const Geometry& g) {
    WallResistances w;
    const float tt = (in.Do - in.Di) / 2.0f;
    w.wall = tt / in.Cm;
    w.collarInner = (g.piDi / g.Ab1) * in.Ro;
    w.collarOuter = (g.Ao1 / g.collar) * in.Ro;
    return w;
}

// Kid (with Hsd) or Kiw (with Hsw), referred to the inner area.
inline float overall_coefficient(const InputSet& in, const Geometry& g, const WallResistances& w,
                                 float Eta, float Ha, float Hs) {
    // Air side through the fin area alone, a flat tube wall, boiling, fouling, and the collar
    // resistance referred to the bare collar area.
    return 1.0f / (g.piDi / (Eta * g.Af1 * Ha) + w.wall + 1.0f / Hs + in.Ri + w.collarInner);
}
inline float overall_coefficient(const InputSet& in, const Geometry& g, float Eta, float Ha,
                                 float Hs) {
    return overall_coefficient(in, g, wall_resistances(in, g), Eta, Ha, Hs);
}

// Ko, air-side conductance per unit outer area; here the collar resistance is referred to the
// collar perimeter.
inline float air_conductance(const Geometry& g, const WallResistances& w, float Eta, float Ha) {
    return 1.0f / (g.Ao1 / (Eta * g.Af1 * Ha) + w.collarOuter);
}
inline float air_conductance(const InputSet& in, const Geometry& g, float Eta, float Ha) {
    return air_conductance(g, wall_resistances(in, g), Eta, Ha);
}

} // namespace coil
