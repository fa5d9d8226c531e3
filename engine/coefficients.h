#pragma once
// Heat-transfer coefficients of one pass: Forster-Zuber nucleate boiling inside the tubes, the
// finned air side, the wet-surface factor, fin efficiency and the overall coefficients.
#include "engine/geometry.h"
#include "engine/input.h"
#include "engine/refrigerant.h"

namespace coil {

// Saturation-pressure fit, T in K.
float Psat(float T);
// |Psat(T) - Psat(Ts)| x 100000, kgf/m2.
float dPsat(float T, float Ts);
// The property group of the Forster-Zuber correlation.
float forster_zuber(const RefrigerantProperties& r);
// Hsd or Hsw for a wall at Twall (K).
float boiling_coefficient(float Fz, float Twall, float Ts, float CfHs);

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
// The same as air_side and fin_efficiency above, bit for bit, with the coil's factors given.
AirSide air_side(const InputSet& in, const Geometry& g, const CoilFactors& f, float Gmax, float Va,
                 float Ka);
float fin_efficiency(const InputSet& in, const Geometry& g, const CoilFactors& f, float Ha);

// Wet-surface enhancement factor KC, from the wet-zone wall Tww and mean air Tmw (K).
float wet_surface_factor(float Tww, float Tmw);

float fin_cell_diameter(const InputSet& in);                           // Dfe
float fin_efficiency(const InputSet& in, const Geometry& g, float Ha); // Eta

// Kid (with Hsd) or Kiw (with Hsw), referred to the inner area.
float overall_coefficient(const InputSet& in, const Geometry& g, float Eta, float Ha, float Hs);
// Ko, air-side conductance per unit outer area.
float air_conductance(const InputSet& in, const Geometry& g, float Eta, float Ha);

} // namespace coil
