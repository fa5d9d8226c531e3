#pragma once
// One case of the headless calculator: the run as the Run button does it, and every text the
// run produces, as the window would show it.
#include "engine/input.h"
#include "engine/result.h"
#include "engine/result_fields.h"

#include <string>
#include <vector>

namespace coil {

struct CaseRun {
    SolveOutcome outcome;
    // A halted run: the text area as the halt left it, progress lines and message. The
    // window's notice to press a key is left out: nothing waits for one here.
    std::vector<std::string> haltLines;
    // The halt's own message: the lines printed since the area was last cleared (progress
    // lines are placed numbers, never printed lines).
    std::vector<std::string> haltMessage;
};

CaseRun run_form(const FormTexts& form);

// A halted run on one line: "halted (KIND): MESSAGE", the message being the lines the halt
// printed, without the empty lines and the stars that frame them.
std::string halt_summary(const CaseRun& run);

// The text area after the results display: the result listing of the run's unit system.
std::vector<std::string> listing_lines(const ResultSet& result);
// The text area after the accuracy display.
std::vector<std::string> accuracy_lines(const ResultSet& result);
// One line per box of the result picture form: control name, a tab, its text.
std::vector<std::string> box_lines(const ResultSet& result);

// Everything about the run as one JSON object (see json_document in case_run.cpp).
std::string json_document(const CaseRun& run);

} // namespace coil
