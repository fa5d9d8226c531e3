#include "engine/input_fields.h"
#include "engine/units.h"

#include <array>

namespace coil {

namespace {

using Op = Conversion::Op;
using G = FieldGroup;
using S = InputSet;

constexpr Conversion same{};
constexpr Conversion from_kelvin{Op::subtract,
                                 units::kelvin_offset}; // K to degC; 273 joins again later
constexpr Conversion resistance{Op::multiply, units::watt_per_kcal_h}; // m2K/W to m2hC/kcal
constexpr Conversion conductivity{Op::divide, units::watt_per_kcal_h}; // W/mK to kcal/mhC
constexpr Conversion per_kilojoule{Op::divide,
                                   units::kj_per_kcal}; // kJ/kgK, kJ/kg to kcal/kgC, kcal/kg
constexpr Conversion viscosity{Op::multiply, units::kg_mh_per_micropascal_s}; // uPa s to kg/mh

// clang-format off
constexpr std::array<InputField, 37> fields{{
    {"TL", nullptr, &S::TL, G::coil, "tube length (finned length of one tube)", "mm", "mm", "m", same, 1, false},
    {"Nh", nullptr, &S::Nh, G::coil, "tube rows in the air-flow direction", "-", "-", "-", same, 2, false},
    {"Nv", nullptr, &S::Nv, G::coil, "tubes per row (stages across the air flow)", "-", "-", "-", same, 3, false},
    {"Vaf", nullptr, &S::Vaf, G::air, "air face velocity", "m/s", "m/s", "m/s", same, 4, false},
    {"Ts", nullptr, &S::Ts, G::refrigerant, "refrigerant saturation temperature", "℃", "K", "K", from_kelvin, 0, false},
    {"T1", nullptr, &S::T1, G::air, "air inlet temperature", "℃", "K", "K", from_kelvin, 0, false},
    {"Phi", "Φ", &S::Phi, G::air, "relative humidity of the inlet air", "%", "%", "-", same, 0, false},
    {"Pv", nullptr, &S::Pv, G::coil, "tube pitch across the air flow", "mm", "mm", "m", same, 5, false},
    {"Ph", nullptr, &S::Ph, G::coil, "tube pitch along the air flow", "mm", "mm", "m", same, 6, false},
    {"Do", nullptr, &S::Do, G::coil, "tube outer diameter", "mm", "mm", "m", same, 7, false},
    {"Di", nullptr, &S::Di, G::coil, "tube inner diameter", "mm", "mm", "m", same, 8, false},
    {"Ri", nullptr, &S::Ri, G::coil, "fouling factor of the tube inside", "m2hC/kcal", "m2K/W", "m2hC/kcal", resistance, 0, false},
    {"Ro", nullptr, &S::Ro, G::coil, "thermal resistance of the fin collar", "m2hC/kcal", "m2K/W", "m2hC/kcal", resistance, 0, false},
    {"Cm", nullptr, &S::Cm, G::coil, "thermal conductivity of the tube material", "kcal/mhC", "W/mK", "kcal/mhC", conductivity, 9, false},
    {"Cf", nullptr, &S::Cf, G::coil, "thermal conductivity of the fin material", "kcal/mhC", "W/mK", "kcal/mhC", conductivity, 10, false},
    {"Ft", nullptr, &S::Ft, G::coil, "fin thickness", "mm", "mm", "m", same, 11, false},
    {"Nf", nullptr, &S::Nf, G::coil, "fins per inch", "1/in", "1/in", "1/in", same, 12, false},
    {"Dsl", nullptr, &S::Dsl, G::refrigerant, "refrigerant liquid density", "kg/m3", "kg/m3", "kg/m3", same, 13, true},
    {"Dsv", nullptr, &S::Dsv, G::refrigerant, "refrigerant vapour density", "kg/m3", "kg/m3", "kg/m3", same, 14, true},
    {"Ksl", nullptr, &S::Ksl, G::refrigerant, "refrigerant liquid conductivity", "kcal/mhC", "W/mK", "kcal/mhC", conductivity, 15, true},
    {"Ksv", nullptr, &S::Ksv, G::refrigerant, "refrigerant vapour conductivity", "kcal/mhC", "W/mK", "kcal/mhC", conductivity, 16, true},
    {"Csl", nullptr, &S::Csl, G::refrigerant, "refrigerant liquid specific heat", "kcal/kgC", "kJ/kgK", "kcal/kgC", per_kilojoule, 17, true},
    {"Csv", nullptr, &S::Csv, G::refrigerant, "refrigerant vapour specific heat", "kcal/kgC", "kJ/kgK", "kcal/kgC", per_kilojoule, 18, true},
    {"Hfg", nullptr, &S::Hfg, G::refrigerant, "latent heat of vaporisation", "kcal/kg", "kJ/kg", "kcal/kg", per_kilojoule, 19, true},
    {"Vsl", nullptr, &S::Vsl, G::refrigerant, "refrigerant liquid viscosity", "kg/mh", "μPa·s", "kg/mh", viscosity, 21, true},
    {"Vsv", nullptr, &S::Vsv, G::refrigerant, "refrigerant vapour viscosity", "kg/mh", "μPa·s", "kg/mh", viscosity, 20, true},
    {"RefCode", nullptr, &S::RefCode, G::codes, "refrigerant: 1 typed-in properties, 2 R407C, 3 R134a, 4 R401A", "-", "-", "-", same, 0, false},
    {"CfHa", nullptr, &S::CfHa, G::factors, "air-side heat-transfer correction factor", "-", "-", "-", same, 0, false},
    {"CfHs", nullptr, &S::CfHs, G::factors, "refrigerant-side heat-transfer correction factor", "-", "-", "-", same, 0, false},
    {"CfPa", nullptr, &S::CfPa, G::factors, "air-side pressure-loss correction factor", "-", "-", "-", same, 0, false},
    {"CfPs", nullptr, &S::CfPs, G::factors, "refrigerant-side pressure-loss correction factor", "-", "-", "-", same, 0, false},
    {"PassCode", nullptr, &S::PassCode, G::codes, "refrigerant pass arrangement, 1 to 3", "-", "-", "-", same, 0, false},
    {"N2", nullptr, &S::N2, G::air, "nitrogen share of the dry air, by mass", "%", "%", "-", same, 0, false},
    {"O2", nullptr, &S::O2, G::air, "oxygen share of the dry air, by mass", "%", "%", "-", same, 0, false},
    {"CO2", nullptr, &S::CO2, G::air, "carbon-dioxide share of the dry air, by mass", "%", "%", "-", same, 0, false},
    {"X", nullptr, &S::X, G::refrigerant, "vapour quality of the refrigerant entering the coil", "-", "-", "-", same, 0, false},
    {"UnitSys", nullptr, &S::UnitSys, G::codes, "unit system: 1 old engineering units, 2 SI", "-", "-", "-", same, 0, false},
}};
// clang-format on

} // namespace

std::span<const InputField> input_fields() {
    return fields;
}

const InputField* find_input_field(std::string_view name) {
    for (const InputField& field : fields) {
        if (name == field.symbol || (field.alias && name == field.alias)) return &field;
    }
    return nullptr;
}

} // namespace coil
