#include "engine/input_fields.h"
#include "engine/units.h"

#include <array>

namespace coil {

namespace {

using Op = Conversion::Op;
using G = FieldGroup;
using S = InputSet;

constexpr Conversion same{};
constexpr Conversion from_kelvin{Op::Subtract,
                                 units::kelvin_offset}; // K to degC; 273 joins again later
constexpr Conversion resistance{Op::Multiply, units::watt_per_kcal_h}; // m2K/W to m2hC/kcal
constexpr Conversion conductivity{Op::Divide, units::watt_per_kcal_h}; // W/mK to kcal/mhC
constexpr Conversion per_kilojoule{Op::Divide,
                                   units::kj_per_kcal}; // kJ/kgK, kJ/kg to kcal/kgC, kcal/kg
constexpr Conversion viscosity{Op::Multiply, units::kg_mh_per_micropascal_s}; // uPa s to kg/mh

// clang-format off
constexpr std::array<InputField, 37> fields{{
    {"TL", nullptr, &S::TL, G::Coil, "tube length (finned length of one tube)", "mm", "mm", "m", same, 1, false},
    {"Nh", nullptr, &S::Nh, G::Coil, "tube rows in the air-flow direction", "-", "-", "-", same, 2, false},
    {"Nv", nullptr, &S::Nv, G::Coil, "tubes per row (stages across the air flow)", "-", "-", "-", same, 3, false},
    {"Vaf", nullptr, &S::Vaf, G::Air, "air face velocity", "m/s", "m/s", "m/s", same, 4, false},
    {"Ts", nullptr, &S::Ts, G::Refrigerant, "refrigerant saturation temperature", "℃", "K", "K", from_kelvin, 0, false},
    {"T1", nullptr, &S::T1, G::Air, "air inlet temperature", "℃", "K", "K", from_kelvin, 0, false},
    {"Phi", "Φ", &S::Phi, G::Air, "relative humidity of the inlet air", "%", "%", "-", same, 0, false},
    {"Pv", nullptr, &S::Pv, G::Coil, "tube pitch across the air flow", "mm", "mm", "m", same, 5, false},
    {"Ph", nullptr, &S::Ph, G::Coil, "tube pitch along the air flow", "mm", "mm", "m", same, 6, false},
    {"Do", nullptr, &S::Do, G::Coil, "tube outer diameter", "mm", "mm", "m", same, 7, false},
    {"Di", nullptr, &S::Di, G::Coil, "tube inner diameter", "mm", "mm", "m", same, 8, false},
    {"Ri", nullptr, &S::Ri, G::Coil, "fouling factor of the tube inside", "m2hC/kcal", "m2K/W", "m2hC/kcal", resistance, 0, false},
    {"Ro", nullptr, &S::Ro, G::Coil, "thermal resistance of the fin collar", "m2hC/kcal", "m2K/W", "m2hC/kcal", resistance, 0, false},
    {"Cm", nullptr, &S::Cm, G::Coil, "thermal conductivity of the tube material", "kcal/mhC", "W/mK", "kcal/mhC", conductivity, 9, false},
    {"Cf", nullptr, &S::Cf, G::Coil, "thermal conductivity of the fin material", "kcal/mhC", "W/mK", "kcal/mhC", conductivity, 10, false},
    {"Ft", nullptr, &S::Ft, G::Coil, "fin thickness", "mm", "mm", "m", same, 11, false},
    {"Nf", nullptr, &S::Nf, G::Coil, "fins per inch", "1/in", "1/in", "1/in", same, 12, false},
    {"Dsl", nullptr, &S::Dsl, G::Refrigerant, "refrigerant liquid density", "kg/m3", "kg/m3", "kg/m3", same, 13, true},
    {"Dsv", nullptr, &S::Dsv, G::Refrigerant, "refrigerant vapour density", "kg/m3", "kg/m3", "kg/m3", same, 14, true},
    {"Ksl", nullptr, &S::Ksl, G::Refrigerant, "refrigerant liquid conductivity", "kcal/mhC", "W/mK", "kcal/mhC", conductivity, 15, true},
    {"Ksv", nullptr, &S::Ksv, G::Refrigerant, "refrigerant vapour conductivity", "kcal/mhC", "W/mK", "kcal/mhC", conductivity, 16, true},
    {"Csl", nullptr, &S::Csl, G::Refrigerant, "refrigerant liquid specific heat", "kcal/kgC", "kJ/kgK", "kcal/kgC", per_kilojoule, 17, true},
    {"Csv", nullptr, &S::Csv, G::Refrigerant, "refrigerant vapour specific heat", "kcal/kgC", "kJ/kgK", "kcal/kgC", per_kilojoule, 18, true},
    {"Hfg", nullptr, &S::Hfg, G::Refrigerant, "latent heat of vaporisation", "kcal/kg", "kJ/kg", "kcal/kg", per_kilojoule, 19, true},
    {"Vsl", nullptr, &S::Vsl, G::Refrigerant, "refrigerant liquid viscosity", "kg/mh", "μPa·s", "kg/mh", viscosity, 21, true},
    {"Vsv", nullptr, &S::Vsv, G::Refrigerant, "refrigerant vapour viscosity", "kg/mh", "μPa·s", "kg/mh", viscosity, 20, true},
    {"RefCode", nullptr, &S::RefCode, G::Codes, "refrigerant: 1 typed-in properties, 2 R407C, 3 R134a, 4 R401A", "-", "-", "-", same, 0, false},
    {"CfHa", nullptr, &S::CfHa, G::Factors, "air-side heat-transfer correction factor", "-", "-", "-", same, 0, false},
    {"CfHs", nullptr, &S::CfHs, G::Factors, "refrigerant-side heat-transfer correction factor", "-", "-", "-", same, 0, false},
    {"CfPa", nullptr, &S::CfPa, G::Factors, "air-side pressure-loss correction factor", "-", "-", "-", same, 0, false},
    {"CfPs", nullptr, &S::CfPs, G::Factors, "refrigerant-side pressure-loss correction factor", "-", "-", "-", same, 0, false},
    {"PassCode", nullptr, &S::PassCode, G::Codes, "refrigerant pass arrangement, 1 to 3", "-", "-", "-", same, 0, false},
    {"N2", nullptr, &S::N2, G::Air, "nitrogen share of the dry air, by mass", "%", "%", "-", same, 0, false},
    {"O2", nullptr, &S::O2, G::Air, "oxygen share of the dry air, by mass", "%", "%", "-", same, 0, false},
    {"CO2", nullptr, &S::CO2, G::Air, "carbon-dioxide share of the dry air, by mass", "%", "%", "-", same, 0, false},
    {"X", nullptr, &S::X, G::Refrigerant, "vapour quality of the refrigerant entering the coil", "-", "-", "-", same, 0, false},
    {"UnitSys", nullptr, &S::UnitSys, G::Codes, "unit system: 1 old engineering units, 2 SI", "-", "-", "-", same, 0, false},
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
