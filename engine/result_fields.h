#pragma once
// The catalogue of result fields: for every number of the result set its symbol, its unit as
// the result set holds it (the unit JSON and CSV give), the unit and conversion a result listing
// in each unit system shows it in, and what it is. The JSON writer, the sweep's CSV columns and
// the solver's check that every result is a number read this one table.
//
// Listed units: where the result listing of a unit system prints the field, its unit and its
// conversion are the listing's, operation for operation (the SI listing gives kW by / 860,
// W/m2K by x 1.163, kJ/kg by x 4.187 for the enthalpies, K by + 273 for the temperatures held in
// degC). Where it does not, the field is listed as the SI report prints it (x 4.186 for the
// specific heats, / 0.0036 for the viscosities), else as the listing converts its kind of
// quantity: heat flows like Q, temperatures like T2L, coefficients like Hsd, shares like the
// composition (x 100, %). Numbers without unit (row counts, factors, Reynolds numbers, the fin
// efficiency) are listed as they are, with the unit "-"; so are Ea and Phi, fractions.
#include "engine/conversion.h"
#include "engine/result.h"

#include <span>
#include <string_view>

namespace coil {

// A result as one listing shows it.
struct ListedUnit {
    const char* unit;
    Conversion conversion; // from the internal unit
};

struct ResultField {
    const char* symbol; // "Q", "T2L", ...
    float ResultSet::*member;
    const char* unit;        // as the result set holds it: "kcal/h", "K", "℃", "-", ...
    ListedUnit oldListing;   // the result listing in the old engineering units
    ListedUnit siListing;    // the result listing in SI units
    const char* description; // a short English description
};

// Every field, in the order JSON writes them.
std::span<const ResultField> result_fields();

// The field of that symbol, or nullptr.
const ResultField* find_result_field(std::string_view symbol);

// The value and unit the listing of a unit system shows for an internal value.
inline const ListedUnit& listed(const ResultField& field, bool si) {
    return si ? field.siListing : field.oldListing;
}
inline float listed_value(const ResultField& field, float internal, bool si) {
    return listed(field, si).conversion.apply(internal);
}
inline const char* listed_unit(const ResultField& field, bool si) {
    return listed(field, si).unit;
}

} // namespace coil
