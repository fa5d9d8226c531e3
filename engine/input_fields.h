#pragma once
// The catalogue of input fields: for every value of the input set its symbol, its units, how
// the input stage converts an SI entry, whether and in which order the missing-input check
// tests it, and its group. The input stage, the case files, the sweeps and the forms' own rows
// (forms/field_forms.h) all read this one table; adding an input field means one row here, one
// row there, and its use in the physics.
#include "engine/conversion.h"
#include "engine/input.h"

#include <span>
#include <string_view>

namespace coil {

enum class FieldGroup {
    Coil,        // the tube bank and its fins
    Air,         // the air entering the coil
    Refrigerant, // the refrigerant: saturation temperature, inlet quality, typed-in properties
    Factors,     // the four correction factors
    Codes,       // RefCode, PassCode, UnitSys
};

struct InputField {
    const char* symbol; // "TL", ..., "Phi", "UnitSys"
    const char* alias;  // another name a case file may use ("Φ" for Phi), or nullptr
    float InputSet::*member;
    FieldGroup group;
    const char* meaning; // a short English description
    // The unit a user types the value in, as a short text for outputs ("mm", "℃", "K",
    // "kcal/mhC", "W/mK"; "-" for a number without unit or a code).
    const char* oldUnit;
    const char* siUnit;
    // The unit of the input set after the input stage (lengths m, temperatures K, shares as
    // fractions). The result set's copy of the input set holds the six lengths back in mm.
    const char* internalUnit;
    Conversion si;    // the step from the SI entry towards the internal unit
    int missingOrder; // position in the missing-input check (1 first), 0: not checked
    // A typed-in refrigerant property: with a built-in refrigerant it is neither converted,
    // nor checked, nor used.
    bool refrigerantProperty;
};

// Every field in the order of the main form's input table, UnitSys (on the unit-system
// dialog) last.
std::span<const InputField> input_fields();

// The field of that symbol or alias (case-sensitive, as the captions write it), or nullptr.
const InputField* find_input_field(std::string_view nameOrAlias);

} // namespace coil
