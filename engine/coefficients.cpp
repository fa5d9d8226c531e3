#include "engine/coefficients.h"
#include "engine/units.h"

#include <cmath>

namespace coil {

namespace {

using units::gc;
using units::pi;
constexpr float Sig = 0.00138f; // surface tension of the refrigerant liquid, kgf/m

} // namespace

// The property group of the Forster-Zuber nucleate pool-boiling correlation (Forster and Zuber,
// 1955): k^0.79 cp^0.45 rho_l^0.49 gc^0.25 / (sigma^0.5 mu^0.29 h_fg^0.24 rho_v^0.24), with the
// surface tension Sig a constant of the program. The range of the correlation is not stated.
float forster_zuber(const RefrigerantProperties& r) {
    return std::pow(r.Ksl, 0.79f) * std::pow(r.Csl, 0.45f) * std::pow(r.Dsl, 0.49f) *
           std::pow(gc, 0.25f) /
           (std::pow(Sig, 0.5f) * std::pow(r.Vsl, 0.29f) * std::pow(r.Dh, 0.24f) *
            std::pow(r.Dsv, 0.24f));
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
    f.finSpan = (f.Dfe - g.Dc) * (f.Dfe - g.Dc);
    f.finConduction = 6.0f * in.Cf * in.Ft;
    return f;
}

AirSide air_side(const InputSet& in, const Geometry& g, float Gmax, float Va, float Ka) {
    return air_side(in, g, coil_factors(in, g), Gmax, Va, Ka);
}

float fin_cell_diameter(const InputSet& in) {
    return std::pow(4.0f * in.Ph * in.Pv / pi, 0.5f);
}

float fin_efficiency(const InputSet& in, const Geometry& g, float Ha) {
    return fin_efficiency(coil_factors(in, g), Ha);
}

} // namespace coil
