// The thermal solution: the dry zone at the air inlet cools the air to its dew point, the wet
// zone behind it cools it along the saturation line. Loop A finds the dry-zone outlet
// temperature, loop B around it the boundary between the zones, loop C the wet-zone outlet
// temperature; every pass re-evaluates walls, properties and coefficients with them.
#include "engine/coefficients.h"
#include "engine/geometry.h"
#include "engine/humid_air.h"
#include "engine/messages.h"
#include "engine/pressure_drop.h"
#include "engine/progress_board.h"
#include "engine/refrigerant.h"
#include "engine/result.h"
#include "engine/result_fields.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace coil {

namespace {

constexpr float pi = 3.1416f;

// Which pass comes next. Loop A passes start at the interface temperatures, since their zone
// stays as it is; every other pass starts at the geometry.
enum class Next { First, LoopA, LoopB, LoopC };

enum class PassEnd { Again, Finished, Halted };

bool all_finite(std::initializer_list<float> values) {
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// One calculation. Every working quantity of the iteration lives here and dies with it.
class ThermalSolution {
  public:
    ThermalSolution(const PreparedRun& run, TextArea& area, const SolveLimits& limits,
                    const SolveControl& control);
    SolveOutcome run();

  private:
    PassEnd pass();
    void interface_temperatures();
    void coefficients();
    PassEnd dry_step();
    PassEnd zone_decision();
    PassEnd wet_step();
    void form_all_dry();
    PassEnd assemble();
    void show_loop_a();
    void show_loop_b();
    void show_loop_c();
    void publish_progress();
    PassEnd halt(HaltKind kind);
    PassEnd no_solution();

    const InputSet& in_;
    TextArea& area_;
    ProgressBoard board_{10}; // the progress lines, written to the area as the run ends
    const SolveLimits limits_;
    const SolveControl control_;
    const Geometry g_;
    const DryAir dry_;
    const CoilFactors factors_; // the air-side and fin factors of the coil alone
    const bool builtin_;        // the refrigerant's properties come from its correlations
    ComponentMemory memory_;    // component properties carried from pass to pass
    PassCounts counts_;
    long passes_ = 0;
    long loopARun_ = 0; // loop A passes since the zone was last re-sized
    Next next_ = Next::First;
    bool firstPass_ = true;
    bool wetZone_ = false;
    bool boundaryPass_ = false; // this pass switched the wet zone on

    // iteration state
    float NH = 0, T2X1 = 0, T2S = 0, T2L = 0, Twp = 0, Phi = 0, RhoN0 = 0;
    float Q = 0, Q1 = 0, Q2 = 0, Q2K = 0;
    // the zone of the pass
    float Ai = 0, Ao = 0;
    // interface temperatures, K
    float Tmd = 0, Tmw = 0, Ko = 0, Twd = 0, Tww = 0, Tcd = 0, Tcw = 0, Tfd = 0, Tfw = 0;
    float TsmDry = 0, TamDry = 0, TsmWet = 0, TamWet = 0;
    // humid air, air and refrigerant
    HumidAirTrack humidTrack_; // re-forms only what changed since the previous pass
    HumidState humid_;
    AirProperties air_;
    RefrigerantProperties ref_;
    AirVelocity velocity_;
    float Wa = 0;
    // coefficients
    float Fz = 0; // Forster-Zuber property group
    float Hsd = 0, Hsw = 0, Reo = 0, Ha = 0, KC = 0, Eta = 0, Kid = 0, Kiw = 0;
    // zone results
    float Wgd = 0, Wgw = 0, Wg = 0, Wcon = 0, E1 = 0, E2 = 0, LMTD = 0, NHC = 0;

    SolveOutcome outcome_;
};

ThermalSolution::ThermalSolution(const PreparedRun& run, TextArea& area, const SolveLimits& limits,
                                 const SolveControl& control)
    : in_(run.input), area_(area), limits_(limits), control_(control),
      g_(coil_geometry(run.input)), dry_{run.input.N2, run.input.O2, run.input.CO2},
      factors_(coil_factors(run.input, g_)), builtin_(run.input.builtin_refrigerant()) {
    const StartState& s = run.start;
    Q1 = s.Q1;
    T2X1 = s.T2X1;
    T2L = s.T2L;
    Twp = s.Twp;
    Hsd = s.Hsd;
    Hsw = s.Hsw;
    Ha = s.Ha;
    Eta = s.Eta;
    NH = s.NH;
    RhoN0 = s.RhoN0;
    wetZone_ = s.wetZone;
    Phi = in_.Phi;
    // Typed-in properties stay as the input stage left them for the whole run; the built-in
    // correlations overwrite them in every pass.
    ref_.Dsl = in_.Dsl;
    ref_.Dsv = in_.Dsv;
    ref_.Ksl = in_.Ksl;
    ref_.Ksv = in_.Ksv;
    ref_.Csl = in_.Csl;
    ref_.Csv = in_.Csv;
    ref_.Vsl = in_.Vsl;
    ref_.Vsv = in_.Vsv;
    ref_.Dh = s.Dh;
    Fz = forster_zuber(ref_);
}

SolveOutcome ThermalSolution::run() {
    PassEnd end = PassEnd::Again;
    while (end == PassEnd::Again) {
        if (passes_ >= limits_.passes || (next_ == Next::LoopA && loopARun_ >= limits_.loopA)) {
            publish_progress();
            area_.clear();
            messages::pass_limit(area_);
            halt(HaltKind::PassLimit);
            break;
        }
        // A stop asked for from outside (the window's Esc) is seen once per pass.
        if (control_.stop.stop_requested()) {
            publish_progress();
            area_.clear();
            messages::stopped(area_);
            halt(HaltKind::Stopped);
            break;
        }
        // Someone watches a long run: the progress lines so far. Writing the board before it
        // is written at the end leaves the area as the last write alone would.
        if (control_.publishEvery > 0 && passes_ > 0 && passes_ % control_.publishEvery == 0)
            publish_progress();
        ++passes_;
        switch (next_) {
        case Next::LoopA:
            ++counts_.loopA;
            ++loopARun_;
            if (loopARun_ > counts_.longestLoopA) counts_.longestLoopA = loopARun_;
            break;
        case Next::LoopB:
            ++counts_.loopB;
            loopARun_ = 0;
            break;
        case Next::LoopC:
            ++counts_.loopC;
            break;
        case Next::First:
            break;
        }
        end = pass();
    }
    publish_progress();
    outcome_.passes = counts_;
    if (outcome_.result) outcome_.result->passes = counts_;
    return std::move(outcome_);
}

PassEnd ThermalSolution::pass() {
    // 1. Geometry of the NH rows under calculation.
    if (next_ != Next::LoopA) {
        Ai = inner_area(g_, in_, NH);
        Ao = outer_area(g_, in_, NH);
    }
    // 2. Walls, collars and fins from what the previous pass left.
    interface_temperatures();

    // 3. Humid-air state; the dew-point search resumes where the last one stopped.
    humid_ = humidTrack_.state(in_.T1, Phi, T2L, Twp);
    Twp = humid_.Twp;
    counts_.dewSteps += humid_.dewSteps;

    // 4. Air properties at the air temperature of the zone under calculation.
    air_ = air_properties((wetZone_ ? TamWet : TamDry) - 273.0f, dry_, humid_.H2O, memory_);
    // The composition boxes show numbers only: a humid-air state without a value (dry air at
    // absolute zero, where the vapour-pressure law has no value) keeps what the last pass showed.
    if (all_finite({air_.N2, air_.O2, air_.CO2, air_.H2O}))
        outcome_.composition = Composition{air_.N2, air_.O2, air_.CO2, air_.H2O};
    Wa = air_mass_flow(in_, air_.Da);

    // 5. Refrigerant properties at the refrigerant temperature of that zone.
    if (builtin_)
        ref_ = refrigerant_properties(static_cast<int>(in_.RefCode), wetZone_ ? TsmWet : TsmDry,
                                      in_.X);

    // 6. Two rows per circuit need an even row count.
    if (firstPass_) {
        firstPass_ = false;
        if (row_count_halts(in_.PassCode, in_.Nh)) {
            publish_progress();
            print_row_count_message(area_);
            return halt(HaltKind::RowCount);
        }
    }

    // 7. and 8. Air flow and coefficients.
    velocity_ = air_velocity(in_, g_, air_.Da);
    coefficients();

    // 9. The zone step.
    return wetZone_ ? wet_step() : dry_step();
}

void ThermalSolution::interface_temperatures() {
    Tmd = (in_.T1 + T2X1) / 2.0f;
    Tmw = (Twp + 273.0f + T2L) / 2.0f;
    Ko = air_conductance(in_, g_, Eta, Ha);
    Twd = (Hsd * Ai * in_.Ts + Ko * Ao * Tmd) / (Hsd * Ai + Ko * Ao);
    Tww = (Hsw * Ai * in_.Ts + Ko * Ao * Tmw) / (Hsw * Ai + Ko * Ao);
    // The collar sits above the wall by the duty through the collar resistance.
    Tcd = Q1 * in_.Ro / (pi * g_.Dc * in_.TL * NH * in_.Nv) + Twd;
    Tcw = Q2K * in_.Ro / (pi * g_.Dc * in_.TL * NH * in_.Nv) + Tww;
    Tfd = Tmd - Eta * (Tmd - Tcd);
    Tfw = Tmw - Eta * (Tmw - Tcw);
    TsmDry = (Twd + in_.Ts) / 2.0f;
    TamDry = (Tfd + Tmd) / 2.0f;
    if (wetZone_) {
        TamWet = (Tfw + Tmw) / 2.0f;
        TsmWet = (Tww + in_.Ts) / 2.0f;
    }
}

void ThermalSolution::coefficients() {
    // Typed-in properties give the same property group in every pass.
    if (builtin_) Fz = forster_zuber(ref_);
    Hsd = boiling_coefficient(Fz, Twd, in_.Ts, in_.CfHs);
    Hsw = boiling_coefficient(Fz, Tww, in_.Ts, in_.CfHs);
    const AirSide side = air_side(in_, g_, factors_, velocity_.Gmax, air_.Va, air_.Ka);
    Reo = side.Reo;
    Ha = side.Ha;
    if (wetZone_) KC = wet_surface_factor(Tww, Tmw);
    Eta = fin_efficiency(in_, g_, factors_, Ha);
    Kid = overall_coefficient(in_, g_, Eta, Ha, Hsd);
    Kiw = overall_coefficient(in_, g_, Eta, Ha, Hsw);
}

// Loop A: the dry zone exchanges heat with the constant refrigerant temperature; its outlet
// follows from the number of transfer units.
PassEnd ThermalSolution::dry_step() {
    const float NTU = Kid * Ai / (air_.Ca * Wa);
    const float epsilon = 1.0f - std::exp(-NTU);
    T2S = in_.T1 - epsilon * std::fabs(in_.Ts - in_.T1);
    Q1 = air_.Ca * Wa * std::fabs(T2S - in_.T1);
    Wgd = Q1 / ref_.Dh;
    if (!all_finite({T2S, Q1})) return no_solution();

    if (std::fabs(T2X1 - T2S) < 0.05f) {
        Q = Q1;
        return zone_decision();
    }
    show_loop_a();
    T2X1 = (T2X1 + T2S) / 2.0f;
    next_ = Next::LoopA;
    return PassEnd::Again;
}

// Loop B: the dry zone shrinks until its outlet meets the dew point of the inlet air.
PassEnd ThermalSolution::zone_decision() {
    const bool aboveDewPoint = T2S >= Twp + 273.0f;
    // The whole coil already took the air below its dew point; a smaller dry zone whose outlet
    // lies above it has stepped over the boundary, which lies within the last step and not
    // beyond the coil.
    const bool steppedOver = aboveDewPoint && counts_.loopB > 0;
    if (Phi == 0.0f || (aboveDewPoint && !steppedOver)) {
        form_all_dry();
        return assemble();
    }
    // Saturated inlet air has no dry zone to find a boundary in; just below saturation it has.
    if (Phi == 1.0f) Phi = 0.999f;
    if (steppedOver || std::fabs(Twp + 273.0f - T2S) < 0.05f) {
        NHC = in_.Nh - NH;
        // Already the whole coil ends at the dew point: no rows are left for a wet zone.
        if (NHC <= 0.0f) {
            form_all_dry();
            return assemble();
        }
        NH = NHC;
        wetZone_ = true;
        boundaryPass_ = true;
        return wet_step();
    }
    show_loop_b();
    const float delta = Twp - (T2S - 273.0f);
    const float step = 0.002f * (1.0f + delta * delta);
    // A step larger than the rows left would leave a dry zone of no or negative rows; the zone
    // is halved instead and keeps shrinking towards the boundary.
    NH = NH - step > 0.0f ? NH - step : NH / 2.0f;
    if (!all_finite({NH})) return no_solution();
    T2X1 = in_.T1;
    next_ = Next::LoopB;
    return PassEnd::Again;
}

// Loop C: saturated air in the wet zone; the enthalpy balance against the rate equation with
// the log-mean temperature difference between dew point and outlet.
PassEnd ThermalSolution::wet_step() {
    const float x2 = humid_.x2;
    E1 = hma(Twp, humid_.xsTwp);
    E2 = hma(T2L - 273.0f, x2);
    const float Es = hma(in_.Ts - 273.0f, x2);
    if (Es >= E2) {
        publish_progress();
        messages::super_saturation(area_);
        return halt(HaltKind::SuperSaturation);
    }
    Q2 = (Wa / air_.RhoN) * RhoN0 * (E1 - E2);
    Wgw = Q2 / ref_.Dh;
    LMTD = ((Twp + 273.0f) - T2L) / std::log(((Twp + 273.0f) - in_.Ts) / (T2L - in_.Ts));
    const float Aic = pi * in_.Di * in_.Nv * NHC * in_.TL;
    Q2K = Kiw * Aic * std::fabs(LMTD);
    if (!all_finite({Q2, Q2K})) return no_solution();

    if (std::fabs(Q2 - Q2K) < 3.0f) {
        Q = Q1 + Q2;
        Wg = Wgd + Wgw;
        Wcon = (Wa / (humid_.xa1 + 1.0f)) * (humid_.xa1 - x2);
        if (boundaryPass_) {
            // Converged in the pass that found the boundary: its interface temperatures were
            // formed for the dry zone, so the wet-zone air and refrigerant temperatures and the
            // wet-surface factor come from the wet-zone walls of the same pass.
            TamWet = (Tfw + Tmw) / 2.0f;
            TsmWet = (Tww + in_.Ts) / 2.0f;
            KC = wet_surface_factor(Tww, Tmw);
        }
        return assemble();
    }
    show_loop_c();
    // T2L only climbs, from just above Ts, in steps proportional to the mismatch.
    T2L = T2L + 0.00001f * std::fabs(Q2 - Q2K);
    if (!all_finite({T2L})) return no_solution();
    boundaryPass_ = false;
    next_ = Next::LoopC;
    return PassEnd::Again;
}

void ThermalSolution::form_all_dry() {
    wetZone_ = false;
    NHC = 0;
    T2L = T2X1;
    Q = Q1;
    Q2 = 0;
    Q2K = 0;
    KC = 1;
    Hsw = 0;
    Kiw = 0;
    Tww = 273.0f;
    Wg = Wgd;
    E1 = 0;
    E2 = 0;
    LMTD = 0;
    Wgw = 0;
    Wcon = 0;
}

PassEnd ThermalSolution::assemble() {
    ResultSet r;
    r.NHC = NHC;
    r.NHA = in_.Nh - NHC;
    const ZoneAreas z = zone_areas(g_, in_, r.NHA, r.NHC);
    r.Ea = std::fabs(in_.T1 - T2L) / std::fabs(in_.T1 - in_.Ts);
    Wg = Wgd + Wgw;
    const RefrigerantFlow flow = refrigerant_flow(in_, Wg, ref_.Dsv);
    const PressureDrops drops =
        pressure_drops(in_, g_, Reo, velocity_.Gmax, air_.Da, flow, ref_.Dsv, ref_.Vsv);

    r.input = in_;
    for (float InputSet::*length :
         {&InputSet::Pv, &InputSet::Ph, &InputSet::Do, &InputSet::Di, &InputSet::TL, &InputSet::Ft})
        r.input.*length = r.input.*length * 1000.0f;
    const BlockSize block = block_dimensions(r.input.Pv, r.input.Ph, in_.Nv, in_.Nh);
    if (Wcon < 0.0f) Wcon = 0.0f;

    r.wetZone = wetZone_;
    r.Q = Q;
    r.Q1 = Q1;
    r.Q2 = Q2;
    r.Q2K = Q2K;
    r.T2S = T2X1; // the last guess, within 0.05 K of the last computed outlet
    r.T2L = T2L;
    r.Twp = Twp;
    r.E1 = E1;
    r.E2 = E2;
    r.LMTD = LMTD;
    r.Wg = Wg;
    r.Wgd = Wgd;
    r.Wgw = Wgw;
    r.Wcon = Wcon;
    r.Twd = Twd;
    r.Tww = Tww;
    r.Tcd = Tcd;
    r.Tfd = Tfd;
    r.TamDry = TamDry - 273.0f;
    r.TsmDry = TsmDry;
    r.TamWet = wetZone_ ? TamWet - 273.0f : 0.0f;
    r.TsmWet = wetZone_ ? TsmWet : 0.0f;
    r.Phi = Phi;
    r.Hsd = Hsd;
    r.Hsw = Hsw;
    r.Kid = Kid;
    r.Kiw = Kiw;
    r.KC = KC;
    r.Ha = Ha;
    r.Reo = Reo;
    r.Eta = Eta;
    r.Ai = z.Ai;
    r.Ais = z.Ais;
    r.Aic = z.Aic;
    r.Af = z.Af;
    r.Afs = z.Afs;
    r.Afc = z.Afc;
    r.Wa = Wa;
    r.Umax = velocity_.Umax;
    r.UO = in_.Vaf;
    r.Us = flow.Us;
    r.H = block.H;
    r.W = block.W;
    r.Dpa = drops.Dpa;
    r.Dps = drops.Dps;
    r.Rei = drops.Rei;
    r.Da = air_.Da;
    r.Ca = air_.Ca;
    r.Ka = air_.Ka;
    r.Va = air_.Va;
    r.Pra = air_.Pra;
    r.RhoN = air_.RhoN;
    r.Dsl = ref_.Dsl;
    r.Dsv = ref_.Dsv;
    r.Ksl = ref_.Ksl;
    r.Ksv = ref_.Ksv;
    r.Csl = ref_.Csl;
    r.Csv = ref_.Csv;
    r.Dh = ref_.Dh;
    r.Vsl = ref_.Vsl;
    r.Vsv = ref_.Vsv;
    r.N2 = air_.N2;
    r.O2 = air_.O2;
    r.CO2 = air_.CO2;
    r.H2O = air_.H2O;

    // A number that is not finite is no result to show.
    for (const ResultField& field : result_fields())
        if (!std::isfinite(r.*field.member)) return no_solution();

    outcome_.result = std::move(r);
    return PassEnd::Finished;
}

// Progress lines: the latest state of each loop, overwritten at every pass, in internal units,
// at column 10 of their rows.
void ThermalSolution::show_loop_a() {
    board_.show(4, "NH=####.###", NH);
    board_.show(5, "TS =####.###", in_.Ts - 273.0f);
    board_.show(6, "T2X1=####.###", T2X1 - 273.0f);
    board_.show(7, "T2S =####.###", T2S - 273.0f);
    board_.show(8, "T2X1/T2S=##.#####", T2X1 / T2S);
}

void ThermalSolution::show_loop_b() {
    board_.show(10, "TWP=####.###", Twp);
    board_.show(11, "T2S =####.###", T2S - 273.0f);
    board_.show(12, "TWP/T2S=##.####", Twp / (T2S - 273.0f));
}

void ThermalSolution::show_loop_c() {
    board_.show(14, "KCOND=####.###", KC);
    board_.show(15, "Q2 =######.#", Q2);
    board_.show(16, "Q2K =######.#", Q2K);
    board_.show(17, "Q2/QK=###.####", Q2 / Q2K);
    board_.show(18, "E1=####.###", E1);
    board_.show(19, "E2 =######.#", E2);
    board_.show(20, "LMTD=####.###", LMTD);
}

// The progress lines go to the text area when the run leaves the solver, before any halt
// message: only then can anyone see them (see ProgressBoard).
void ThermalSolution::publish_progress() {
    board_.write_to(area_);
}

// The halt's message is already in the text area.
PassEnd ThermalSolution::halt(HaltKind kind) {
    outcome_.halt = Halt{kind};
    return PassEnd::Halted;
}

PassEnd ThermalSolution::no_solution() {
    publish_progress();
    area_.clear();
    messages::no_solution(area_);
    return halt(HaltKind::NoSolution);
}

} // namespace

SolveOutcome solve(const PreparedRun& run, TextArea& area, const SolveLimits& limits,
                   const SolveControl& control) {
    ThermalSolution solution(run, area, limits, control);
    return solution.run();
}

SolveOutcome solve(const PreparedRun& run, TextArea& area) {
    return solve(run, area, SolveLimits{});
}

SolveOutcome run_case(const FormTexts& form, TextArea& area, const SolveControl& control) {
    InputOutcome prepared = input_stage(form, area);
    if (!prepared.run) {
        SolveOutcome outcome;
        outcome.halt = prepared.halt;
        return outcome;
    }
    return solve(*prepared.run, area, SolveLimits{}, control);
}

} // namespace coil
