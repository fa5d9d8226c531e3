#include "output/listed_units.h"
#include "engine/units.h"

#include <array>
#include <stdexcept>

namespace coil {

namespace {

using Op = Conversion::Op;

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
constexpr ListedUnit kW{"kW", to_kilowatt};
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

using R = ResultSet;

// One row per field of the result catalogue, in its order, named by its member.
struct ListedRow {
    float ResultSet::*member;
    ListedUnit oldListing;
    ListedUnit siListing;
};

// clang-format off
constexpr std::array<ListedRow, 68> rows{{
    {&R::Q, kcal_h, kW},
    {&R::Q1, kcal_h, kW},
    {&R::Q2, kcal_h, kW},
    {&R::Q2K, kcal_h, kW},
    {&R::T2S, celsius_from_K, kelvin},
    {&R::T2L, celsius_from_K, kelvin},
    {&R::Twp, celsius, kelvin_from_C},
    {&R::E1, kcal_kg, air_kJ_kg},
    {&R::E2, kcal_kg, air_kJ_kg},
    {&R::LMTD, plain("K"), kelvin},
    {&R::NHA, none, none},
    {&R::NHC, none, none},
    {&R::Wg, kg_h, kg_h},
    {&R::Wgd, kg_h, kg_h},
    {&R::Wgw, kg_h, kg_h},
    {&R::Wcon, kg_h, kg_h},
    {&R::Ea, none, none},
    {&R::Twd, celsius_from_K, kelvin},
    {&R::Tww, celsius_from_K, kelvin},
    {&R::Tcd, celsius_from_K, kelvin},
    {&R::Tfd, celsius_from_K, kelvin},
    {&R::TamDry, celsius, kelvin_from_C},
    {&R::TamWet, celsius, kelvin_from_C},
    {&R::TsmDry, celsius_from_K, kelvin},
    {&R::TsmWet, celsius_from_K, kelvin},
    {&R::Phi, none, none},
    {&R::Hsd, kcal_m2hC, W_m2K},
    {&R::Hsw, kcal_m2hC, W_m2K},
    {&R::Kid, kcal_m2hC, W_m2K},
    {&R::Kiw, kcal_m2hC, W_m2K},
    {&R::KC, none, none},
    {&R::Ha, kcal_m2hC, W_m2K},
    {&R::Reo, none, none},
    {&R::Eta, none, none},
    {&R::Ai, m2, m2},
    {&R::Ais, m2, m2},
    {&R::Aic, m2, m2},
    {&R::Af, m2, m2},
    {&R::Afs, m2, m2},
    {&R::Afc, m2, m2},
    {&R::Wa, kg_h, kg_h},
    {&R::Umax, m_s, m_s},
    {&R::UO, m_s, m_s},
    {&R::Us, m_s, m_s},
    {&R::H, mm, mm},
    {&R::W, mm, mm},
    {&R::Dps, kgf_cm2, MPa},
    {&R::Dpa, mmAq, mmAq},
    {&R::Rei, none, none},
    {&R::Da, kg_m3, kg_m3},
    {&R::Ca, kcal_kgC, kj_kgK},
    {&R::Ka, kcal_mhC, W_mK},
    {&R::Va, kg_mh, uPa_s},
    {&R::Pra, none, none},
    {&R::RhoN, kg_m3, kg_m3},
    {&R::Dsl, kg_m3, kg_m3},
    {&R::Dsv, kg_m3, kg_m3},
    {&R::Ksl, kcal_mhC, W_mK},
    {&R::Ksv, kcal_mhC, W_mK},
    {&R::Csl, kcal_kgC, kj_kgK},
    {&R::Csv, kcal_kgC, kj_kgK},
    {&R::Dh, kcal_kg, latent_kJ_kg},
    {&R::Vsl, kg_mh, uPa_s},
    {&R::Vsv, kg_mh, uPa_s},
    {&R::N2, percent, percent},
    {&R::O2, percent, percent},
    {&R::CO2, percent, percent},
    {&R::H2O, percent, percent},
}};
// clang-format on

} // namespace

const ListedUnit& listed(const ResultField& field, bool si) {
    const ListedRow& row = rows[result_index(field)];
    return si ? row.siListing : row.oldListing;
}

const ResultField& result_field_of(float ResultSet::*member) {
    for (const ResultField& field : result_fields())
        if (field.member == member) return field;
    throw std::logic_error("a member of the result set without its row in the catalogue");
}

bool listed_units_match_catalogue() {
    if (rows.size() != result_fields().size()) return false;
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (rows[k].member != result_fields()[k].member) return false;
    return true;
}

} // namespace coil
