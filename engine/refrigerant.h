#pragma once
// Built-in refrigerant property correlations (R407C, R134a, R401A): polynomials in a table
// index of 5 K steps, converted to internal units.

namespace coil {

struct RefrigerantProperties {
    float Dsl = 0, Dsv = 0; // kg/m3
    float Ksl = 0, Ksv = 0; // kcal/(m h degC)
    float Csl = 0, Csv = 0; // kcal/(kg degC)
    float Dh = 0;           // effective latent heat, Hfg (1 - X), kcal/kg
    float Vsl = 0, Vsv = 0; // kg/(m h)
};

// refCode 2 R407C, 3 R134a, 4 R401A; T the property temperature in K; X the inlet quality.
RefrigerantProperties refrigerant_properties(int refCode, float T, float X);

// "R407C", "R134a", "R401A" for codes 2 to 4, empty otherwise.
const char* refrigerant_name(int refCode);

} // namespace coil
