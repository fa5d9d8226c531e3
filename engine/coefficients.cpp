#include "engine/coefficients.h"
#include "engine/units.h"

#include "engine/humid_air.h"

#include <cmath>

namespace coil {

namespace {

using units::gc;
using units::pi;
constexpr float Sig = 0.00138f; // surface tension of the refrigerant liquid, kgf/m

} // namespace

// Saturation pressure of the refrigerant in the units of its fit (dPsat scales differences of
// it by 10^5 for the boiling coefficient): two quadratics in an index of 5 K steps from 213 K (-60 degC), joined at 253 K
// (-20 degC); fitted to tables, range not stated.
float Psat(float T) {
    // Two quadratics in a 5 K table index, joined at -20 degC.
    if (T <= 253.0f) {
        const float n = 1.0f + (T - 213.0f) / 5.0f;
        return 0.0021f * (n * n) + 0.002f * n + 0.0248f;
    }
    const float n = 1.0f + (T - 253.0f) / 5.0f;
    return 0.0077f * (n * n) + 0.0012f * n + 0.02399f;
}

float dPsat(float T, float Ts) {
    return std::fabs(Psat(T) - Psat(Ts)) * 100000.0f;
}

// The property group of the Forster-Zuber nucleate pool-boiling correlation (Forster and Zuber,
// 1955): k^0.79 cp^0.45 rho_l^0.49 gc^0.25 / (sigma^0.5 mu^0.29 h_fg^0.24 rho_v^0.24), with the
// surface tension Sig a constant of the program. The range of the correlation is not stated.
float forster_zuber(const RefrigerantProperties& r) {
    return std::pow(r.Ksl, 0.79f) * std::pow(r.Csl, 0.45f) * std::pow(r.Dsl, 0.49f) *
           std::pow(gc, 0.25f) /
           (std::pow(Sig, 0.5f) * std::pow(r.Vsl, 0.29f) * std::pow(r.Dh, 0.24f) *
            std::pow(r.Dsv, 0.24f));
}

float boiling_coefficient(float Fz, float Twall, float Ts, float CfHs) {
    // Forster-Zuber nucleate boiling: wall superheat and the saturation-pressure difference
    // between the wall and the refrigerant; the mass flux does not enter.
    return 0.00122f * Fz * std::pow(std::fabs(Twall - Ts), 0.24f) *
           std::pow(dPsat(Twall, Ts), 0.75f) * CfHs;
}

CoilFactors coil_factors(const InputSet& in, const Geometry& g) {
    CoilFactors f;
    // Ratio of the clear gaps between the collars across and along the air flow; a bank that is
    // wider along the flow than across it gets no pitch-ratio factor.
    const float r = (in.Pv - g.Dc) / (in.Ph - g.Dc);
    f.F = r >= 1.0f ? std::pow(r, 0.4f) : 1.0f;
    f.gapRatio = std::pow((in.Pv - g.Dc) / g.Dc, -0.2f);
    f.finRatio = std::pow((in.Pv - g.Dc) / (in.Pv - 2.0f * in.Ft) + 1.0f, -0.2f);
    f.Dfe = fin_cell_diameter(in);
    f.rootRatio = std::pow(f.Dfe / g.Dc, 0.5f);
    return f;
}

AirSide air_side(const InputSet& in, const Geometry& g, float Gmax, float Va, float Ka) {
    return air_side(in, g, coil_factors(in, g), Gmax, Va, Ka);
}

AirSide air_side(const InputSet& in, const Geometry& g, const CoilFactors& f, float Gmax, float Va,
                 float Ka) {
    // Air-side Nusselt number of the plate-fin bank, Nu = 0.251 Re^0.67 times the gap, fin and
    // pitch-ratio factors, on the equivalent diameter De: an empirical correlation whose source
    // and range of Reynolds numbers are not stated.
    AirSide a;
    a.Reo = Gmax * g.De / Va;
    a.Nuo = 0.251f * std::pow(a.Reo, 0.67f) * f.gapRatio * f.finRatio * f.F;
    a.Ha = (Ka / g.De) * a.Nuo * in.CfHa;
    return a;
}

// The wet-surface enhancement factor: the heat the condensing vapour carries to the wall over
// the sensible heat alone, from the humidity difference between the air and the saturated wall
// (mass transfer by the analogy with heat transfer). The property fits below are fitted to
// tables, range not stated.
float wet_surface_factor(float Tww, float Tmw) {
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

float fin_cell_diameter(const InputSet& in) {
    return std::pow(4.0f * in.Ph * in.Pv / pi, 0.5f);
}

float fin_efficiency(const InputSet& in, const Geometry& g, float Ha) {
    return fin_efficiency(in, g, coil_factors(in, g), Ha);
}

// Fin efficiency of the plate fin taken as a circular fin of the equivalent cell diameter Dfe
// around the collar Dc, in the closed approximation 1 / (1 + Ha (Dfe - Dc)^2 sqrt(Dfe / Dc) /
// (6 Cf Ft)); its source and range are not stated.
float fin_efficiency(const InputSet& in, const Geometry& g, const CoilFactors& f, float Ha) {
    return 1.0f /
           (1.0f + Ha * ((f.Dfe - g.Dc) * (f.Dfe - g.Dc)) * f.rootRatio / (6.0f * in.Cf * in.Ft));
}

float overall_coefficient(const InputSet& in, const Geometry& g, float Eta, float Ha, float Hs) {
    // Air side through the fin area alone, a flat tube wall, boiling, fouling, and the collar
    // resistance referred to the bare collar area.
    const float tt = (in.Do - in.Di) / 2.0f;
    return 1.0f / (g.piDi / (Eta * g.Af1 * Ha) + tt / in.Cm + 1.0f / Hs + in.Ri +
                   (g.piDi / g.Ab1) * in.Ro);
}

float air_conductance(const InputSet& in, const Geometry& g, float Eta, float Ha) {
    // Here the collar resistance is referred to the collar perimeter.
    return 1.0f / (g.Ao1 / (Eta * g.Af1 * Ha) + (g.Ao1 / g.collar) * in.Ro);
}

} // namespace coil
