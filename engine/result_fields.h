#pragma once
// The catalogue of result fields: for every number of the result set its symbol, its unit as
// the result set holds it (the unit JSON and CSV give), what it is, its names in the window's
// languages, and whether it is one of the key results. The JSON writer, the sweep's CSV
// columns, the study's result list and the solver's check that every result is a number read
// this one table; the units and conversions of the result listings are the output layer's
// (output/listed_units.h).
#include "engine/result.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace coil {

struct ResultField {
    const char* symbol; // "Q", "T2L", ...
    float ResultSet::*member;
    const char* unit;        // as the result set holds it: "kcal/h", "K", "℃", "-", ...
    const char* description; // a short English description, as JSON and Python give it
    // The place among the key results (1 first): the result columns of the sweep CSV, the
    // results a study offers first, the Python table of a result. 0: not a key result.
    int keyOrder = 0;
    // The field's name as the window shows it in each language: 交換熱量, duty.
    const char* nameJa = nullptr;
    const char* nameEn = nullptr;
};

// Every field, in the order JSON writes them.
std::span<const ResultField> result_fields();

// The key results in their order: Q, Q1, Q2, T2L, Twp, NHA, NHC, Wg, Wcon, Dpa, Dps, Eta, Ha,
// Kid, Kiw.
std::span<const ResultField* const> key_results();

// The field of that symbol, or nullptr.
const ResultField* find_result_field(std::string_view symbol);

// The place of a field of result_fields() in it.
std::size_t result_index(const ResultField& field);

} // namespace coil
