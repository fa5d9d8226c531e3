#include "engine/heat_balance.h"

#include <cmath>
#include <limits>

namespace coil {

namespace {

constexpr float undefined = std::numeric_limits<float>::quiet_NaN();

// Log-mean temperature difference of the whole coil between inlet and outlet air against the
// refrigerant. It has no value when either end touches the refrigerant temperature or the two
// ends are equal.
float whole_coil_lmtd(const ResultSet& r) {
    const float d1 = std::fabs(r.input.T1 - r.input.Ts);
    const float d2 = std::fabs(r.T2L - r.input.Ts);
    if (d1 == 0 || d2 == 0 || d1 == d2) return undefined;
    return (d1 - d2) / std::log(d1 / d2);
}

// A ratio whose divisor is zero (or itself undefined) has no value either.
float ratio(float numerator, float denominator) {
    if (denominator == 0 || !std::isfinite(denominator)) return undefined;
    return numerator / denominator;
}

} // namespace

HeatBalance heat_balance(const ResultSet& r) {
    HeatBalance b;
    b.Qa = r.Q1 + r.Q2;
    b.Qg = r.Wg * r.Dh;
    b.Tm = whole_coil_lmtd(r);
    // An undefined temperature difference leaves the transmitted heat undefined too (NaN
    // carries through), and with it the ratio Qa/Qk.
    b.Qk = r.Q2K + r.Kid * b.Tm * r.Ais;
    b.QaQk = ratio(b.Qa, b.Qk);
    b.QgQa = ratio(b.Qg, b.Qa);
    return b;
}

} // namespace coil
