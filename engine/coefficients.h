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

// Wet-surface enhancement factor KC, from the wet-zone wall Tww and mean air Tmw (K).
float wet_surface_factor(float Tww, float Tmw);

float fin_cell_diameter(const InputSet& in); // Dfe
float fin_efficiency(const InputSet& in, const Geometry& g, float Ha); // Eta

// Kid (with Hsd) or Kiw (with Hsw), referred to the inner area.
float overall_coefficient(const InputSet& in, const Geometry& g, float Eta, float Ha, float Hs);
// Ko, air-side conductance per unit outer area.
float air_conductance(const InputSet& in, const Geometry& g, float Eta, float Ha);

} // namespace coil
