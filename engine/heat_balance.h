#pragma once
// The duty of a finished run checked three ways, all in kcal/h: the heat the air gives up, the
// heat the boiling refrigerant takes up, and the heat the overall coefficients transmit over the
// whole-coil log-mean temperature difference. The accuracy display prints these figures and the
// engineering checks judge them; both take them from here.
#include "engine/result.h"

namespace coil {

struct HeatBalance {
    float Qa = 0;   // heat given up by the air: Q1 + Q2
    float Qg = 0;   // heat taken up by the refrigerant: Wg x Dh
    float Tm = 0;   // log-mean temperature difference of the whole coil, K
    float Qk = 0;   // heat transmitted by the overall coefficients: Q2K + Kid x Tm x Ais
    float QaQk = 0; // Qa / Qk
    float QgQa = 0; // Qg / Qa
};

// A figure without a value is NaN: Tm when either end of the coil touches the refrigerant
// temperature or both ends are equal (and Qk and Qa/Qk with it), a ratio whose divisor is zero.
HeatBalance heat_balance(const ResultSet& result);

} // namespace coil
