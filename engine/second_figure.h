#pragma once
// A second opinion beside the two-zone solution: the coil rated row by row by the
// enthalpy-potential method (Threlkeld, Thermal Environmental Engineering, 1970; Braun, Klein
// and Mitchell, ASHRAE Transactions 95(2), 1989). The air crosses the rows one after the other;
// in each row the refrigerant boils at Ts, so a row is a cross-flow exchanger with one
// isothermal side. A row whose fin root stays above the dew point of the air entering it
// transfers sensible heat only; a wet row is rated by the difference between the air's enthalpy
// and the enthalpy of saturated air at Ts; a partly wet row is dry until its air has cooled to
// the temperature at which the fin root meets the dew point, and wet from there.
//
// Everything else is the two-zone solution's own: the humid-air state and properties, the
// refrigerant properties, the geometry, the air-side coefficient, the fin efficiency, the wall,
// fouling and collar resistances and the Forster-Zuber boiling coefficient, with their
// correction factors. The two-zone model's wet-surface factor KC is not used.
//
// The second figure never changes the two-zone solution's result; it is formed from the same
// prepared run, after it.
#include "engine/checks.h"
#include "engine/conversion.h"
#include "engine/input.h"
#include "engine/input_stage.h"
#include "engine/result.h"
#include "engine/result_fields.h"

#include <optional>
#include <span>
#include <vector>

namespace coil {

// What one row, or the whole coil, gives (internal units).
struct SecondDuties {
    float Q = 0;    // total duty, kcal/h
    float Qs = 0;   // sensible duty, kcal/h
    float Ql = 0;   // latent duty, kcal/h: the condensate times the latent heat of water
    float T2 = 0;   // air outlet temperature, K
    float x2 = 0;   // air outlet humidity ratio, kg per kg of dry air
    float Wcon = 0; // condensate, kg/h
    float Wg = 0;   // refrigerant boiled off, the duty over the effective latent heat, kg/h
};

// One row as it was rated. Besides its duties, what a check of the method needs: the state
// of the air entering it, its resistances and temperatures.
struct SecondRow : SecondDuties {
    float wet = 0;    // wet fraction of the row's surface, 0 to 1
    float share = 1;  // the share of a whole row: 1, less for the last of a fractional row count
    float T1 = 0;     // entering air, K
    float x1 = 0;     // entering humidity ratio, kg/kg
    float Tdp = 0;    // dew point of the entering air, degC
    float Rin = 0;    // inside resistance: boiling, tube wall, fouling, collar, h K/kcal
    float Ro = 0;     // air-side resistance of the dry finned surface, h K/kcal
    float RoWet = 0;  // the same with the wet fin efficiency (the row's wet part), h K/kcal
    float Ha = 0;     // air-side coefficient, kcal/(m2 h K)
    float Eta = 0;    // fin efficiency, dry
    float EtaWet = 0; // fin efficiency of the wet fin (1 when the row is dry)
    float Hs = 0;     // boiling coefficient, kcal/(m2 h K)
    float Tw = 0;     // tube wall at the boiling side, K
    float Tb = 0;     // mean fin-root temperature, K
    float TbWet = 0;  // mean fin-root temperature of the wet part, K (0 when the row is dry)
    float TbCold = 0; // the coldest wet surface: the fin root where the wet part's air leaves, K
    float Tfilm = 0;  // air property temperature, K
    float Tsm = 0;    // refrigerant property temperature, K
    float Dh = 0;     // effective latent heat at Tsm, kcal/kg
};

struct SecondFigure : SecondDuties {
    // (Q - the two-zone Q) / the two-zone Q x 100; not a number when the two-zone solution
    // halted.
    float dQ = 0;
    float Wda = 0; // dry-air mass flow, the same in every row, kg/h
    std::vector<SecondRow> rows;
    // Some wet surface lies below 0 degC: it was taken as a water film (no frost).
    bool waterFilm = false;
};

// The second figure of a prepared run; `system` is the two-zone result of the same run, or
// nullptr when it halted. Nothing when the figure has no finite numbers.
std::optional<SecondFigure> second_figure(const PreparedRun& run, const ResultSet* system);
// The same from the form's texts: nothing where the input stage refuses them. `tables` finds
// a table refrigerant's table, as for the run.
std::optional<SecondFigure> second_figure(const FormTexts& form, const ResultSet* system,
                                         const TableSource* tables = nullptr);

// The two parts of the overall coefficient of `rows` rows (Kid with Hsd, Kiw with Hsw): the
// air-side resistance 1 / (Eta Af Ha) of the fin area and the inside resistance (boiling, tube
// wall, fouling and collar), both in h K/kcal. They add up to 1 / (K Ai).
struct RowResistances {
    float air = 0;
    float inside = 0;
};
RowResistances row_resistances(const InputSet& in, const Geometry& g, float Eta, float Ha, float Hs,
                               float rows);

// Saturated air (degC, kcal per kg of dry air): its enthalpy, the slope of it, and the
// temperature of a given enthalpy.
float saturated_enthalpy(float t);
float saturated_enthalpy_slope(float t);
float saturation_temperature(float h, float guess);

// The latent heat of water the moist-air enthalpy carries, kcal/kg.
float latent_heat_of_water();

// The catalogue of the second figure's numbers: for each its symbol, where the coil and a row
// hold it (nullptr where only one does), its internal unit, the unit and conversion of each
// unit system's listing, and what it is.
struct SecondField {
    const char* symbol;
    float SecondFigure::*coil;
    float SecondRow::*row;
    const char* unit;
    ListedUnit oldListing;
    ListedUnit siListing;
    const char* description;
    // The field's name as the window shows it in each language: 交換熱量, duty.
    const char* nameJa = nullptr;
    const char* nameEn = nullptr;
};
std::span<const SecondField> second_fields();

// What the second figure has to say about itself: "water-film" where a wet surface lies below
// 0 degC. The figures in the unit system of the run.
std::vector<Warning> second_warnings(const SecondFigure& figure, bool si,
                                     Language language = Language::Japanese);

} // namespace coil
