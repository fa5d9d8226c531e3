#pragma once
// The input stage of a run: the field texts in, the input set and the starting state in
// internal units out, or a halt with its message in the text area.
#include "engine/halt.h"
#include "engine/input.h"
#include "text/language.h"
#include "text/text_area.h"

#include <optional>

namespace coil {

// The starting values of the solver's working quantities (temperatures in K, Twp in degC).
struct StartState {
    float Q1 = 0, T2X1 = 0, T2L = 0, Twp = 0, Hsd = 0, Hsw = 0, Ha = 0, Eta = 0, NH = 0;
    float Dh = 0, RhoN0 = 0;
    bool wetZone = false;
};

struct PreparedRun {
    InputSet input;
    StartState start;
};

struct InputOutcome {
    std::optional<PreparedRun> run; // set unless the stage halted
    std::optional<Halt> halt;       // set when it halted; its message is in the text area
};

// Reads every field, converts SI entries, refuses missing and impossible inputs with their
// messages, and sets the starting state.
InputOutcome input_stage(const FormTexts& form, TextArea& area,
                         Language language = Language::Japanese);

} // namespace coil
