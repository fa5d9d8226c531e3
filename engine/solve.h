#pragma once
// The thermal solution: one whole calculation from the prepared run to the result set or a
// halt.
#include "engine/halt.h"
#include "engine/input_stage.h"
#include "engine/result.h"
#include "text/language.h"
#include "text/text_area.h"

#include <optional>
#include <stop_token>

namespace coil {

struct Composition {
    float N2 = 0, O2 = 0, CO2 = 0, H2O = 0; // fractions
};

struct SolveOutcome {
    std::optional<ResultSet> result;
    // The humid-air composition of the last pass that ran, which the form's composition boxes
    // show; absent when the run halted before its first pass.
    std::optional<Composition> composition;
    std::optional<Halt> halt; // set when the run halted; its message is in the text area
    PassCounts passes;
};

// One whole calculation. Writes progress lines and halt messages to the text area.
SolveOutcome solve(const PreparedRun& run, TextArea& area);

// How long one calculation may iterate before it halts with the pass-limit message. A sweep
// of 4000 realistic designs needed at most 7344 passes in all, and one of 16000 designs drawn
// from wide ranges (rows 1 to 40, face velocity 0.3 to 8 m/s, saturation -20 to 20 degC, inlet
// air 5 to 50 degC, every pass arrangement and refrigerant) at most 181236 (40 rows at
// 0.3 m/s): the limit lies 22 times above that. A search for the dry-zone outlet takes at most
// a few hundred loop A passes in those sweeps (169 the most seen); a loop A that swings between
// two outlet temperatures for ever is caught after 20000 passes.
struct SolveLimits {
    long passes = 4000000; // passes of loops A, B and C together, the first pass included
    long loopA = 20000;    // loop A passes within one search for the dry-zone outlet
};
// How a caller that watches the run from elsewhere takes part in it. A stop requested through
// the token halts the run at the start of its next pass with the stopped message; a token
// without a source (the default) never stops it. With publishEvery above 0 the progress lines
// reach the text area every so many passes as well, not only when the run leaves the solver;
// the area ends as it would without. The halt messages are printed in the language given.
// `tables` finds the table of a table refrigerant (RefCode 5); without it RefCode 5 reads as 1.
struct SolveControl {
    std::stop_token stop;
    long publishEvery = 0;
    Language language = Language::Japanese;
    const TableSource* tables = nullptr;
};
SolveOutcome solve(const PreparedRun& run, TextArea& area, const SolveLimits& limits,
                   const SolveControl& control = {});

// The input stage and the solve, as the Run button does them.
SolveOutcome run_case(const FormTexts& form, TextArea& area, const SolveControl& control = {});

} // namespace coil
