#include "engine/pressure_drop.h"
#include "engine/units.h"

#include <cmath>

namespace coil {

namespace {
// Gravitational conversion in metres per hour squared.
using units::gc;
} // namespace

float air_pressure_drop(const InputSet& in, const Geometry& g, float Reo, float Gmax, float Da) {
    // Friction factor of the plate-fin bank, fo = 1.463 Re^-0.245 times pitch, gap and diameter
    // ratios; the fin gap Sg enters through the passage shape. An empirical correlation whose
    // source and range are not stated.
    const float fo = 1.463f * std::pow(Reo, -0.245f) * std::pow((in.Pv - g.Dc) / g.Dc, -0.9f) *
                     std::pow((in.Pv - g.Dc) / g.Sg + 1.0f, 0.7f) * std::pow(g.De / g.Dc, 0.9f);
    // The loss grows with every row the air crosses, dry and wet alike.
    const float dPo = 4.0f * fo * (Gmax * Gmax) / (2.0f * gc * Da) * in.Nh;
    return dPo * in.CfPa;
}

RefrigerantLoss refrigerant_pressure_drop(const InputSet& in, const RefrigerantFlow& flow,
                                          float Dsv, float Vsv) {
    RefrigerantLoss loss;
    loss.Rei = flow.Gi * in.Di / Vsv;
    // Without flow there is no friction: the Blasius-type factor would divide by zero.
    if (flow.Gi == 0.0f) return loss;
    // Smooth-tube friction factor of the form a + b Re^-c, taken for the gas alone; fitted, source
    // and range not stated.
    const float fi = 0.0035f + 0.264f / std::pow(loss.Rei, 0.42f);
    const float dPi =
        4.0f * fi * (flow.Lcirc / in.Di) * (flow.Gi * flow.Gi) / (2.0f * gc * Dsv) * in.CfPs;
    loss.Dps = dPi * 0.0001f; // kgf/m2 to kgf/cm2
    return loss;
}

PressureDrops pressure_drops(const InputSet& in, const Geometry& g, float Reo, float Gmax, float Da,
                             const RefrigerantFlow& flow, float Dsv, float Vsv) {
    const RefrigerantLoss refrigerant = refrigerant_pressure_drop(in, flow, Dsv, Vsv);
    return {air_pressure_drop(in, g, Reo, Gmax, Da), refrigerant.Dps, refrigerant.Rei};
}

} // namespace coil
