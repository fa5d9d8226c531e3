#include "engine/result_fields.h"

#include <algorithm>
#include <array>
#include <vector>

namespace coil {

namespace {

using R = ResultSet;

// Each row: symbol, member, unit as the result set holds it, description, and the row's place
// among the key results (0: not one of them).
// clang-format off
constexpr std::array<ResultField, 68> fields{{
    {"Q", &R::Q, "kcal/h", "total duty, Q1 + Q2", 1},
    {"Q1", &R::Q1, "kcal/h", "dry-zone (sensible) duty", 2},
    {"Q2", &R::Q2, "kcal/h", "wet-zone duty by the enthalpy balance", 3},
    {"Q2K", &R::Q2K, "kcal/h", "wet-zone duty by the rate equation"},
    {"T2S", &R::T2S, "K", "dry-zone air outlet temperature"},
    {"T2L", &R::T2L, "K", "air outlet temperature of the coil", 4},
    {"Twp", &R::Twp, "℃", "dew point of the inlet air", 5},
    {"E1", &R::E1, "kcal/kg", "enthalpy of saturated air at the dew point"},
    {"E2", &R::E2, "kcal/kg", "enthalpy of saturated air at the outlet"},
    {"LMTD", &R::LMTD, "K", "log-mean temperature difference of the wet zone"},
    {"NHA", &R::NHA, "-", "tube rows of the dry zone", 6},
    {"NHC", &R::NHC, "-", "tube rows of the wet zone", 7},
    {"Wg", &R::Wg, "kg/h", "refrigerant flow, Wgd + Wgw", 8},
    {"Wgd", &R::Wgd, "kg/h", "refrigerant boiled off in the dry zone"},
    {"Wgw", &R::Wgw, "kg/h", "refrigerant boiled off in the wet zone"},
    {"Wcon", &R::Wcon, "kg/h", "condensed water", 9},
    {"Ea", &R::Ea, "-", "temperature effectiveness of the coil, a fraction"},
    {"Twd", &R::Twd, "K", "tube wall temperature of the dry zone"},
    {"Tww", &R::Tww, "K", "tube wall temperature of the wet zone"},
    {"Tcd", &R::Tcd, "K", "fin-collar temperature of the dry zone"},
    {"Tfd", &R::Tfd, "K", "mean fin temperature of the dry zone"},
    {"TamDry", &R::TamDry, "℃", "air property temperature of the dry zone"},
    {"TamWet", &R::TamWet, "℃", "air property temperature of the wet zone"},
    {"TsmDry", &R::TsmDry, "K", "refrigerant property temperature of the dry zone"},
    {"TsmWet", &R::TsmWet, "K", "refrigerant property temperature of the wet zone"},
    {"Phi", &R::Phi, "-", "relative humidity of the inlet air as used, a fraction"},
    {"Hsd", &R::Hsd, "kcal/m2hC", "boiling coefficient of the dry zone"},
    {"Hsw", &R::Hsw, "kcal/m2hC", "boiling coefficient of the wet zone"},
    {"Kid", &R::Kid, "kcal/m2hC", "overall coefficient of the dry zone, inner area", 14},
    {"Kiw", &R::Kiw, "kcal/m2hC", "overall coefficient of the wet zone, inner area", 15},
    {"KC", &R::KC, "-", "wet-surface enhancement factor"},
    {"Ha", &R::Ha, "kcal/m2hC", "air-side heat-transfer coefficient", 13},
    {"Reo", &R::Reo, "-", "air-side Reynolds number"},
    {"Eta", &R::Eta, "-", "fin efficiency", 12},
    {"Ai", &R::Ai, "m2", "inner heat-transfer area"},
    {"Ais", &R::Ais, "m2", "inner area of the dry zone"},
    {"Aic", &R::Aic, "m2", "inner area of the wet zone"},
    {"Af", &R::Af, "m2", "outer heat-transfer area"},
    {"Afs", &R::Afs, "m2", "outer area of the dry zone"},
    {"Afc", &R::Afc, "m2", "outer area of the wet zone"},
    {"Wa", &R::Wa, "kg/h", "air mass flow"},
    {"Umax", &R::Umax, "m/s", "air velocity in the narrowest section"},
    {"UO", &R::UO, "m/s", "air face velocity"},
    {"Us", &R::Us, "m/s", "mean refrigerant velocity in the tubes"},
    {"H", &R::H, "mm", "height of the coil block"},
    {"W", &R::W, "mm", "depth of the coil block"},
    {"Dps", &R::Dps, "kg/cm2", "refrigerant-side pressure loss of one circuit", 11},
    {"Dpa", &R::Dpa, "mmAq", "air-side pressure loss", 10},
    {"Rei", &R::Rei, "-", "refrigerant gas Reynolds number of one circuit"},
    {"Da", &R::Da, "kg/m3", "density of the humid air"},
    {"Ca", &R::Ca, "kcal/kgC", "specific heat of the humid air"},
    {"Ka", &R::Ka, "kcal/mhC", "thermal conductivity of the humid air"},
    {"Va", &R::Va, "kg/mh", "viscosity of the humid air"},
    {"Pra", &R::Pra, "-", "Prandtl number of the humid air"},
    {"RhoN", &R::RhoN, "kg/m3", "normal density of the humid air"},
    {"Dsl", &R::Dsl, "kg/m3", "refrigerant liquid density"},
    {"Dsv", &R::Dsv, "kg/m3", "refrigerant vapour density"},
    {"Ksl", &R::Ksl, "kcal/mhC", "refrigerant liquid conductivity"},
    {"Ksv", &R::Ksv, "kcal/mhC", "refrigerant vapour conductivity"},
    {"Csl", &R::Csl, "kcal/kgC", "refrigerant liquid specific heat"},
    {"Csv", &R::Csv, "kcal/kgC", "refrigerant vapour specific heat"},
    {"Dh", &R::Dh, "kcal/kg", "effective latent heat, (1 - X) Hfg"},
    {"Vsl", &R::Vsl, "kg/mh", "refrigerant liquid viscosity"},
    {"Vsv", &R::Vsv, "kg/mh", "refrigerant vapour viscosity"},
    {"N2", &R::N2, "-", "nitrogen share of the humid air, by mass"},
    {"O2", &R::O2, "-", "oxygen share of the humid air, by mass"},
    {"CO2", &R::CO2, "-", "carbon-dioxide share of the humid air, by mass"},
    {"H2O", &R::H2O, "-", "water-vapour share of the humid air, by mass"},
}};
// clang-format on

} // namespace

std::span<const ResultField> result_fields() {
    return fields;
}

std::span<const ResultField* const> key_results() {
    static const std::vector<const ResultField*> keys = [] {
        std::vector<const ResultField*> chosen;
        for (const ResultField& field : fields)
            if (field.keyOrder > 0) chosen.push_back(&field);
        std::sort(chosen.begin(), chosen.end(), [](const ResultField* a, const ResultField* b) {
            return a->keyOrder < b->keyOrder;
        });
        return chosen;
    }();
    return keys;
}

const ResultField* find_result_field(std::string_view symbol) {
    for (const ResultField& field : fields)
        if (symbol == field.symbol) return &field;
    return nullptr;
}

std::size_t result_index(const ResultField& field) {
    return static_cast<std::size_t>(&field - fields.data());
}

} // namespace coil
