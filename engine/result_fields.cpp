#include "engine/result_fields.h"
#include "engine/units.h"

#include <array>

namespace coil {

namespace {

using Op = Conversion::Op;
using R = ResultSet;

constexpr Conversion as_is{};
constexpr Conversion to_celsius{Op::Subtract, units::kelvin_offset};
constexpr Conversion to_kelvin{Op::Add, units::kelvin_offset};
constexpr Conversion to_kilowatt{Op::Divide, units::kcal_h_per_kw};
constexpr Conversion to_watt{Op::Multiply, units::watt_per_kcal_h}; // kcal/h to W in a coefficient
constexpr Conversion enthalpy_kj{Op::Multiply, units::kj_per_kcal}; // kcal/kg to kJ/kg, moist air
constexpr Conversion report_kj{Op::Multiply,
                               units::kj_per_kcal_report}; // kcal to kJ as the SI report has it
constexpr Conversion to_micropascal{Op::Divide, units::kg_mh_per_micropascal_s}; // kg/mh to uPa s
constexpr Conversion to_megapascal{Op::Multiply, units::mpa_per_kgf_cm2};        // kgf/cm2 to MPa
constexpr Conversion to_percent{Op::Multiply, units::percent_per_fraction};

constexpr ListedUnit plain(const char* unit) {
    return {unit, as_is};
}

// Listed alike in both systems.
constexpr ListedUnit none = plain("-");
constexpr ListedUnit kg_h = plain("kg/h");
constexpr ListedUnit m2 = plain("m2");
constexpr ListedUnit m_s = plain("m/s");
constexpr ListedUnit mm = plain("mm");
constexpr ListedUnit kg_m3 = plain("kg/m3");
constexpr ListedUnit percent{"%", to_percent};

// Internal kcal/h, listed kcal/h and kW.
constexpr ListedUnit kcal_h = plain("kcal/h");
constexpr ListedUnit per_w_mK{"kW", to_kilowatt};
// Temperatures held in K, listed in degC and K.
constexpr ListedUnit celsius_from_K{"℃", to_celsius};
constexpr ListedUnit kelvin = plain("K");
// Temperatures held in degC.
constexpr ListedUnit celsius = plain("℃");
constexpr ListedUnit kelvin_from_C{"K", to_kelvin};
// Coefficients.
constexpr ListedUnit kcal_m2hC = plain("kcal/m2hC");
constexpr ListedUnit W_m2K{"W/m2K", to_watt};
constexpr ListedUnit kcal_mhC = plain("kcal/mhC");
constexpr ListedUnit W_mK{"W/mK", to_watt};
constexpr ListedUnit kcal_kgC = plain("kcal/kgC");
constexpr ListedUnit kj_kgK{"kJ/kgK", report_kj};
constexpr ListedUnit kcal_kg = plain("kcal/kg");
constexpr ListedUnit air_kJ_kg{"kJ/kg", enthalpy_kj};
constexpr ListedUnit latent_kJ_kg{"kJ/kg", report_kj};
constexpr ListedUnit kg_mh = plain("kg/mh");
constexpr ListedUnit uPa_s{"μPa·s", to_micropascal};
constexpr ListedUnit kgf_cm2 = plain("kg/cm2");
constexpr ListedUnit MPa{"MPa", to_megapascal};
constexpr ListedUnit mmAq = plain("mmAq");

// clang-format off
constexpr std::array<ResultField, 68> fields{{
    {"Q", &R::Q, "kcal/h", kcal_h, per_w_mK, "total duty, Q1 + Q2"},
    {"Q1", &R::Q1, "kcal/h", kcal_h, per_w_mK, "dry-zone (sensible) duty"},
    {"Q2", &R::Q2, "kcal/h", kcal_h, per_w_mK, "wet-zone duty by the enthalpy balance"},
    {"Q2K", &R::Q2K, "kcal/h", kcal_h, per_w_mK, "wet-zone duty by the rate equation"},
    {"T2S", &R::T2S, "K", celsius_from_K, kelvin, "dry-zone air outlet temperature"},
    {"T2L", &R::T2L, "K", celsius_from_K, kelvin, "air outlet temperature of the coil"},
    {"Twp", &R::Twp, "℃", celsius, kelvin_from_C, "dew point of the inlet air"},
    {"E1", &R::E1, "kcal/kg", kcal_kg, air_kJ_kg, "enthalpy of saturated air at the dew point"},
    {"E2", &R::E2, "kcal/kg", kcal_kg, air_kJ_kg, "enthalpy of saturated air at the outlet"},
    {"LMTD", &R::LMTD, "K", plain("K"), kelvin, "log-mean temperature difference of the wet zone"},
    {"NHA", &R::NHA, "-", none, none, "tube rows of the dry zone"},
    {"NHC", &R::NHC, "-", none, none, "tube rows of the wet zone"},
    {"Wg", &R::Wg, "kg/h", kg_h, kg_h, "refrigerant flow, Wgd + Wgw"},
    {"Wgd", &R::Wgd, "kg/h", kg_h, kg_h, "refrigerant boiled off in the dry zone"},
    {"Wgw", &R::Wgw, "kg/h", kg_h, kg_h, "refrigerant boiled off in the wet zone"},
    {"Wcon", &R::Wcon, "kg/h", kg_h, kg_h, "condensed water"},
    {"Ea", &R::Ea, "-", none, none, "temperature effectiveness of the coil, a fraction"},
    {"Twd", &R::Twd, "K", celsius_from_K, kelvin, "tube wall temperature of the dry zone"},
    {"Tww", &R::Tww, "K", celsius_from_K, kelvin, "tube wall temperature of the wet zone"},
    {"Tcd", &R::Tcd, "K", celsius_from_K, kelvin, "fin-collar temperature of the dry zone"},
    {"Tfd", &R::Tfd, "K", celsius_from_K, kelvin, "mean fin temperature of the dry zone"},
    {"TamDry", &R::TamDry, "℃", celsius, kelvin_from_C, "air property temperature of the dry zone"},
    {"TamWet", &R::TamWet, "℃", celsius, kelvin_from_C, "air property temperature of the wet zone"},
    {"TsmDry", &R::TsmDry, "K", celsius_from_K, kelvin, "refrigerant property temperature of the dry zone"},
    {"TsmWet", &R::TsmWet, "K", celsius_from_K, kelvin, "refrigerant property temperature of the wet zone"},
    {"Phi", &R::Phi, "-", none, none, "relative humidity of the inlet air as used, a fraction"},
    {"Hsd", &R::Hsd, "kcal/m2hC", kcal_m2hC, W_m2K, "boiling coefficient of the dry zone"},
    {"Hsw", &R::Hsw, "kcal/m2hC", kcal_m2hC, W_m2K, "boiling coefficient of the wet zone"},
    {"Kid", &R::Kid, "kcal/m2hC", kcal_m2hC, W_m2K, "overall coefficient of the dry zone, inner area"},
    {"Kiw", &R::Kiw, "kcal/m2hC", kcal_m2hC, W_m2K, "overall coefficient of the wet zone, inner area"},
    {"KC", &R::KC, "-", none, none, "wet-surface enhancement factor"},
    {"Ha", &R::Ha, "kcal/m2hC", kcal_m2hC, W_m2K, "air-side heat-transfer coefficient"},
    {"Reo", &R::Reo, "-", none, none, "air-side Reynolds number"},
    {"Eta", &R::Eta, "-", none, none, "fin efficiency"},
    {"Ai", &R::Ai, "m2", m2, m2, "inner heat-transfer area"},
    {"Ais", &R::Ais, "m2", m2, m2, "inner area of the dry zone"},
    {"Aic", &R::Aic, "m2", m2, m2, "inner area of the wet zone"},
    {"Af", &R::Af, "m2", m2, m2, "outer heat-transfer area"},
    {"Afs", &R::Afs, "m2", m2, m2, "outer area of the dry zone"},
    {"Afc", &R::Afc, "m2", m2, m2, "outer area of the wet zone"},
    {"Wa", &R::Wa, "kg/h", kg_h, kg_h, "air mass flow"},
    {"Umax", &R::Umax, "m/s", m_s, m_s, "air velocity in the narrowest section"},
    {"UO", &R::UO, "m/s", m_s, m_s, "air face velocity"},
    {"Us", &R::Us, "m/s", m_s, m_s, "mean refrigerant velocity in the tubes"},
    {"H", &R::H, "mm", mm, mm, "height of the coil block"},
    {"W", &R::W, "mm", mm, mm, "depth of the coil block"},
    {"Dps", &R::Dps, "kg/cm2", kgf_cm2, MPa, "refrigerant-side pressure loss of one circuit"},
    {"Dpa", &R::Dpa, "mmAq", mmAq, mmAq, "air-side pressure loss"},
    {"Rei", &R::Rei, "-", none, none, "refrigerant gas Reynolds number of one circuit"},
    {"Da", &R::Da, "kg/m3", kg_m3, kg_m3, "density of the humid air"},
    {"Ca", &R::Ca, "kcal/kgC", kcal_kgC, kj_kgK, "specific heat of the humid air"},
    {"Ka", &R::Ka, "kcal/mhC", kcal_mhC, W_mK, "thermal conductivity of the humid air"},
    {"Va", &R::Va, "kg/mh", kg_mh, uPa_s, "viscosity of the humid air"},
    {"Pra", &R::Pra, "-", none, none, "Prandtl number of the humid air"},
    {"RhoN", &R::RhoN, "kg/m3", kg_m3, kg_m3, "normal density of the humid air"},
    {"Dsl", &R::Dsl, "kg/m3", kg_m3, kg_m3, "refrigerant liquid density"},
    {"Dsv", &R::Dsv, "kg/m3", kg_m3, kg_m3, "refrigerant vapour density"},
    {"Ksl", &R::Ksl, "kcal/mhC", kcal_mhC, W_mK, "refrigerant liquid conductivity"},
    {"Ksv", &R::Ksv, "kcal/mhC", kcal_mhC, W_mK, "refrigerant vapour conductivity"},
    {"Csl", &R::Csl, "kcal/kgC", kcal_kgC, kj_kgK, "refrigerant liquid specific heat"},
    {"Csv", &R::Csv, "kcal/kgC", kcal_kgC, kj_kgK, "refrigerant vapour specific heat"},
    {"Dh", &R::Dh, "kcal/kg", kcal_kg, latent_kJ_kg, "effective latent heat, (1 - X) Hfg"},
    {"Vsl", &R::Vsl, "kg/mh", kg_mh, uPa_s, "refrigerant liquid viscosity"},
    {"Vsv", &R::Vsv, "kg/mh", kg_mh, uPa_s, "refrigerant vapour viscosity"},
    {"N2", &R::N2, "-", percent, percent, "nitrogen share of the humid air, by mass"},
    {"O2", &R::O2, "-", percent, percent, "oxygen share of the humid air, by mass"},
    {"CO2", &R::CO2, "-", percent, percent, "carbon-dioxide share of the humid air, by mass"},
    {"H2O", &R::H2O, "-", percent, percent, "water-vapour share of the humid air, by mass"},
}};
// clang-format on

} // namespace

std::span<const ResultField> result_fields() {
    return fields;
}

const ResultField* find_result_field(std::string_view symbol) {
    for (const ResultField& field : fields)
        if (symbol == field.symbol) return &field;
    return nullptr;
}

} // namespace coil
