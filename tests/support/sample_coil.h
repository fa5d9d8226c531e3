#pragma once
// The sample coil as an input set in internal units, for the tests of the geometry, the
// coefficients and the pressure drops.
#include "engine/input.h"

namespace coil::test_support {

// TL 500 mm, Nh 2, Nv 8, Pv 25 mm, Ph 22 mm, Do 8 mm, Di 6.8 mm, Ft 0.3 mm, Nf 19 per inch,
// face velocity 2 m/s, one-pass circuits; copper tubes, aluminium fins, some fouling and collar
// resistance, correction factors 1. Its geometry: Dc 0.0086, Af1 0.7852344, Ab1 0.02095472,
// Ao1 0.8061891, De 0.02284344, pi Di 0.02136288, pi Dc 0.02701776.
inline InputSet sample_coil() {
    InputSet in;
    in.TL = 0.5f;
    in.Nh = 2;
    in.Nv = 8;
    in.Vaf = 2;
    in.Pv = 0.025f;
    in.Ph = 0.022f;
    in.Do = 0.008f;
    in.Di = 0.0068f;
    in.Ft = 0.0003f;
    in.Nf = 19;
    in.PassCode = 1;
    in.Cm = 330;
    in.Cf = 180;
    in.Ri = 0.0002f;
    in.Ro = 0.0001f;
    in.CfHa = 1;
    in.CfHs = 1;
    in.CfPa = 1;
    in.CfPs = 1;
    in.Ts = 278;
    return in;
}

} // namespace coil::test_support
