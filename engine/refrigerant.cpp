#include "engine/refrigerant.h"
#include "engine/units.h"

namespace coil {

namespace {

enum Property { Dsl, Dsv, Ksl, Ksv, Csl, Csv, Dh, Vsl, Vsv, property_count };

// factor x (c[0] n^degree + ... + c[degree]), of degree 2 or 3: the powers formed as n * n * ...,
// the terms summed from the highest, the conversion factor the table writes outside the bracket
// applied last (1 for the densities, which are in kg/m3 on both sides).
struct Polynomial {
    int degree;
    float c[4];
    float factor;
};

// The powers of an index, each formed from the left as n * n * ..., the same for every
// polynomial in it.
struct IndexPowers {
    float n1, n2, n3;

    explicit IndexPowers(float n) : n1(n), n2(n * n), n3(n2 * n) {}
};

float evaluate(const Polynomial& p, const IndexPowers& x) {
    if (p.degree == 3) return p.factor * (p.c[0] * x.n3 + p.c[1] * x.n2 + p.c[2] * x.n1 + p.c[3]);
    return p.factor * (p.c[0] * x.n2 + p.c[1] * x.n1 + p.c[2]);
}

// Above its threshold (strictly) an override replaces one property by a polynomial in its own
// index m = 1 + (T - threshold) / 5.
struct Override {
    float threshold;
    Property property;
    Polynomial formula;
};

// Each refrigerant's properties are polynomials in the index n = 1 + (T - base) / 5 (5 K steps
// from its base temperature), fitted to tables of the saturated liquid and vapour; where the
// tables came from and the range of temperatures they hold for are not stated. Some rows are
// fitted in SI units and converted with the factors below.
struct Refrigerant {
    const char* name;
    float base; // K, where the index n is 1
    Polynomial properties[property_count];
    int overrideCount;
    Override overrides[4];
};

// Conversions of the SI correlations into internal units: W/(m K) to kcal/(m h degC), kJ to
// kcal, micro-Pa s to kg/(m h).
constexpr float per_w_mK = units::kcal_mhC_per_w_mK;
constexpr float per_kj = units::kcal_per_kj;
constexpr float per_micro_pa_s = units::kg_mh_per_micropascal_s;

constexpr Refrigerant r407c = {
    "R407C",
    213.0f,
    {
        {2, {-0.3086f, -11.278f, 1436.4f}, 1.0f},                   // Dsl
        {3, {0.0122f, -0.1899f, 1.9977f, -1.9489f}, 1.0f},          // Dsv
        {2, {1e-06f, -0.0027f, 0.1357f}, per_w_mK},                 // Ksl
        {2, {4e-06f, 0.0003f, 0.0068f}, per_w_mK},                  // Ksv
        {3, {9e-05f, -0.0021f, 0.0248f, 1.2315f}, per_kj},          // Csl
        {2, {0.0004f, 0.0061f, 1.2642f}, per_kj},                   // Csv
        {3, {-0.004f, 0.0457f, -3.7591f, 258.99f}, per_kj},         // Hfg
        {3, {-0.0214f, 1.3421f, -36.87f, 507.08f}, per_micro_pa_s}, // Vsl
        {3, {0.0003f, -0.0067f, 0.2572f, 8.543f}, per_micro_pa_s},  // Vsv
    },
    2,
    {
        {273.0f, Csv, {3, {0.0003f, 0.0034f, 0.0329f, 1.3566f}, per_kj}},
        {273.0f, Ksv, {3, {4e-06f, -4e-05f, 0.0006f, 0.0106f}, per_w_mK}},
    },
};

constexpr Refrigerant r134a = {
    "R134a",
    233.0f,
    {
        {2, {-0.3532f, -10.375f, 1421.1f}, 1.0f},                    // Dsl
        {2, {0.1366f, 0.0858f, 2.7893f}, 1.0f},                      // Dsv
        {2, {5e-06f, -0.0023f, 0.1127f}, per_w_mK},                  // Ksl
        {2, {3e-06f, 0.0004f, 0.0078f}, per_w_mK},                   // Ksv
        {2, {0.0008f, 0.0015f, 1.262f}, per_kj},                     // Csl
        {2, {0.0008f, 0.009f, 0.7456f}, per_kj},                     // Csv
        {3, {-0.0042f, 0.0555f, -3.6532f, 230.0f}, per_kj},          // Hfg
        {3, {-0.0199f, 1.2527f, -35.554f, 503.61f}, per_micro_pa_s}, // Vsl
        {3, {0.0004f, -0.0108f, 0.2796f, 8.7872f}, per_micro_pa_s},  // Vsv
    },
    4,
    {
        {318.0f, Csv, {2, {0.014f, -0.0149f, 1.2103f}, per_kj}},
        {298.0f, Ksv, {3, {5e-06f, -5e-05f, 0.0007f, 0.0131f}, per_w_mK}},
        {293.0f, Dsv, {3, {0.0412f, -0.1699f, 5.4283f, 22.069f}, 1.0f}},
        {328.0f, Csl, {2, {0.0123f, 0.0026f, 1.5991f}, per_kj}},
    },
};

constexpr Refrigerant r401a = {
    "R401A",
    233.0f,
    {
        {2, {-0.3074f, -10.391f, 1387.0f}, 1.0f},                    // Dsl
        {2, {0.1299f, 0.1559f, 2.8827f}, 1.0f},                      // Dsv
        {2, {3e-06f, -0.0021f, 0.1085f}, per_w_mK},                  // Ksl
        {2, {5e-06f, 0.0003f, 0.007f}, per_w_mK},                    // Ksv
        {2, {0.0007f, 0.0015f, 1.1384f}, per_kj},                    // Csl
        {2, {0.0007f, 0.0072f, 0.6533f}, per_kj},                    // Csv
        {3, {-0.0036f, 0.038f, -3.3032f, 230.5f}, per_kj},           // Hfg
        {3, {-0.0145f, 0.8929f, -26.065f, 404.73f}, per_micro_pa_s}, // Vsl
        {3, {0.0003f, -0.0087f, 0.2689f, 9.0957f}, per_micro_pa_s},  // Vsv
    },
    4,
    {
        {318.0f, Csv, {2, {0.0087f, 0.0026f, 1.0153f}, per_kj}},
        {298.0f, Ksv, {3, {5e-06f, -4e-05f, 0.0006f, 0.0112f}, per_w_mK}},
        {293.0f, Dsv, {3, {0.031f, -0.0672f, 4.7851f, 22.539f}, 1.0f}},
        {328.0f, Csl, {2, {0.0098f, 0.0082f, 1.4367f}, per_kj}},
    },
};

// evaluate() knows the degrees 2 and 3 alone.
constexpr bool degrees_known(const Refrigerant& r) {
    const auto known = [](const Polynomial& p) { return p.degree == 2 || p.degree == 3; };
    for (const Polynomial& p : r.properties)
        if (!known(p)) return false;
    for (int i = 0; i < r.overrideCount; ++i)
        if (!known(r.overrides[i].formula)) return false;
    return true;
}
static_assert(degrees_known(r407c) && degrees_known(r134a) && degrees_known(r401a));

const Refrigerant* refrigerant_of(int refCode) {
    switch (refCode) {
    case 2:
        return &r407c;
    case 3:
        return &r134a;
    case 4:
        return &r401a;
    default:
        return nullptr;
    }
}

} // namespace

RefrigerantProperties refrigerant_properties(int refCode, float T, float X) {
    RefrigerantProperties out;
    const Refrigerant* r = refrigerant_of(refCode);
    if (r == nullptr) return out; // typed-in properties: nothing to evaluate

    const IndexPowers n(1.0f + (T - r->base) / 5.0f);
    float value[property_count];
    for (int p = 0; p < property_count; ++p)
        value[p] = evaluate(r->properties[p], n);
    for (int i = 0; i < r->overrideCount; ++i) {
        const Override& o = r->overrides[i];
        if (T > o.threshold)
            value[o.property] = evaluate(o.formula, IndexPowers(1.0f + (T - o.threshold) / 5.0f));
    }

    out.Dsl = value[Dsl];
    out.Dsv = value[Dsv];
    out.Ksl = value[Ksl];
    out.Ksv = value[Ksv];
    out.Csl = value[Csl];
    out.Csv = value[Csv];
    out.Dh = value[Dh] * (1.0f - X); // the effective latent heat, Hfg (1 - X)
    out.Vsl = value[Vsl];
    out.Vsv = value[Vsv];
    return out;
}

const char* refrigerant_name(int refCode) {
    const Refrigerant* r = refrigerant_of(refCode);
    return r == nullptr ? "" : r->name;
}

} // namespace coil
