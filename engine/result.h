#pragma once
// The result set of one run, in internal units (temperatures in K except Twp and the two Tam,
// which are in degC; the dimensions Pv, Ph, Do, Di, TL and Ft back in mm), and the solver.
#include "engine/halt.h"
#include "engine/input.h"
#include "text/text_area.h"

#include <optional>
#include <stop_token>
#include <string>

namespace coil {

struct PassCounts {
    long loopA = 0;        // passes entered at step 2 (dry-zone outlet temperature)
    long loopB = 0;        // steps of the zone boundary
    long loopC = 0;        // passes of the wet zone
    long dewSteps = 0;     // steps of the dew-point search, as the step-by-step walk counts them
    long longestLoopA = 0; // most loop A passes within one search for the dry-zone outlet
};

struct ResultSet {
    bool wetZone = false;
    float Q = 0, Q1 = 0, Q2 = 0, Q2K = 0, T2S = 0, T2L = 0, Twp = 0, E1 = 0, E2 = 0, LMTD = 0;
    float NHA = 0, NHC = 0, Wg = 0, Wgd = 0, Wgw = 0, Wcon = 0, Ea = 0;
    float Twd = 0, Tww = 0, Tcd = 0, Tfd = 0, TamDry = 0, TamWet = 0, TsmDry = 0, TsmWet = 0;
    float Phi = 0;
    float Hsd = 0, Hsw = 0, Kid = 0, Kiw = 0, KC = 0, Ha = 0, Reo = 0, Eta = 0;
    float Ai = 0, Ais = 0, Aic = 0, Af = 0, Afs = 0, Afc = 0;
    float Wa = 0, Umax = 0, UO = 0, Us = 0, H = 0, W = 0;
    float Dps = 0, Dpa = 0, Rei = 0;
    // air properties of the final pass
    float Da = 0, Ca = 0, Ka = 0, Va = 0, Pra = 0, RhoN = 0;
    // refrigerant properties of the final pass (Dh the effective latent heat)
    float Dsl = 0, Dsv = 0, Ksl = 0, Ksv = 0, Csl = 0, Csv = 0, Dh = 0, Vsl = 0, Vsv = 0;
    // humid-air composition of the final pass, as fractions
    float N2 = 0, O2 = 0, CO2 = 0, H2O = 0;

    // The input set as the reports show it: lengths in mm, everything else internal.
    InputSet input;
    PassCounts passes;
};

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

// How long one calculation may iterate before it halts with the pass-limit message. The
// defaults lie more than a hundred times above the most any coil of a wide sweep of designs
// needed (36206 passes in all, 169 loop A passes in one search); a loop A that swings between
// two outlet temperatures for ever is caught after 20000 passes.
struct SolveLimits {
    long passes = 4000000; // passes of loops A, B and C together, the first pass included
    long loopA = 20000;    // loop A passes within one search for the dry-zone outlet
};
// How a caller that watches the run from elsewhere takes part in it. A stop requested through
// the token halts the run at the start of its next pass with the stopped message; a token
// without a source (the default) never stops it. With publishEvery above 0 the progress lines
// reach the text area every so many passes as well, not only when the run leaves the solver;
// the area ends as it would without.
struct SolveControl {
    std::stop_token stop;
    long publishEvery = 0;
};
SolveOutcome solve(const PreparedRun& run, TextArea& area, const SolveLimits& limits,
                   const SolveControl& control = {});

// The input stage and the solve, as the Run button does them.
SolveOutcome run_case(const FormTexts& form, TextArea& area, const SolveControl& control = {});

} // namespace coil
