#pragma once
// A refrigerant table made from a built-in correlation itself: one row per whole degree, the
// correlation's nine properties at the engine's kelvin of that degree (degC + 273) written
// back into SI units at the table's kelvin (degC + 273.15). Through a table refrigerant it
// must give the correlation's own properties and duty.
#include "engine/refrigerant.h"
#include "engine/refrigerant_table.h"
#include "engine/units.h"

#include <cstdio>
#include <string>

namespace coil::test_support {

// The columns, from `fromCelsius` to `toCelsius` in 1 K steps.
inline RefrigerantTable::Columns correlation_columns(int refCode, int fromCelsius, int toCelsius) {
    RefrigerantTable::Columns columns;
    for (int celsius = fromCelsius; celsius <= toCelsius; ++celsius) {
        const float T = static_cast<float>(celsius) + units::kelvin_offset;
        const RefrigerantProperties p = refrigerant_properties(refCode, T, 0.0f);
        const double per_w_mK = units::kcal_mhC_per_w_mK, per_kj = units::kcal_per_kj,
                     per_micro_pa_s = units::kg_mh_per_micropascal_s;
        const double row[] = {celsius + 273.15,
                              p.Dsl,
                              p.Dsv,
                              p.Dh / per_kj * 1000.0,
                              p.Csl / per_kj * 1000.0,
                              p.Csv / per_kj * 1000.0,
                              p.Ksl / per_w_mK,
                              p.Ksv / per_w_mK,
                              p.Vsl / per_micro_pa_s * 1e-6,
                              p.Vsv / per_micro_pa_s * 1e-6};
        for (std::size_t c = 0; c < columns.size(); ++c)
            columns[c].push_back(row[c]);
    }
    return columns;
}

// The same as a table file's text, nine significant digits as the shipped tables print them.
inline std::string correlation_csv(int refCode, int fromCelsius, int toCelsius) {
    const RefrigerantTable::Columns columns = correlation_columns(refCode, fromCelsius, toCelsius);
    std::string text;
    for (std::size_t c = 0; c < columns.size(); ++c)
        text += (c ? "," : "") + std::string(table_columns[c]);
    text += "\n";
    for (std::size_t row = 0; row < columns[0].size(); ++row) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            char number[32];
            std::snprintf(number, sizeof number, c == 0 ? "%.2f" : "%.9g", columns[c][row]);
            text += (c ? "," : "") + std::string(number);
        }
        text += "\n";
    }
    return text;
}

} // namespace coil::test_support
