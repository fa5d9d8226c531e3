#pragma once
// Pressure losses of the converged coil: the air across the finned block and the refrigerant
// along one circuit, each with its correction factor from the form.
#include "engine/geometry.h"
#include "engine/input.h"

namespace coil {

// Air-side loss, mm water column (numerically kgf/m2), corrected by CfPa. Input in internal
// units (m); Reo, Gmax and Da of the final pass.
float air_pressure_drop(const InputSet& in, const Geometry& g, float Reo, float Gmax, float Da);

struct RefrigerantLoss {
    float Rei = 0; // gas Reynolds number of one circuit
    float Dps = 0; // loss of one circuit, kgf/cm2, corrected by CfPs
};
// Refrigerant-side loss of one circuit, taken as all gas; Dsv and Vsv of the final pass. No
// flow (Gi of 0) gives no Reynolds number and no loss.
RefrigerantLoss refrigerant_pressure_drop(const InputSet& in, const RefrigerantFlow& flow,
                                          float Dsv, float Vsv);

struct PressureDrops {
    float Dpa = 0, Dps = 0, Rei = 0;
};
PressureDrops pressure_drops(const InputSet& in, const Geometry& g, float Reo, float Gmax, float Da,
                             const RefrigerantFlow& flow, float Dsv, float Vsv);

} // namespace coil
