// Fuzz target: a whole main input form typed by anyone, run as the Run button runs it, and every
// text the run shows. The input is lines of NAME=TEXT, NAME a symbol of the input set ("TL",
// "Phi", "UnitSys", "RefCode", ...) or its control ("EDIT1", ...); TEXT, everything after the
// first '=' up to the line end, blanks included, becomes the text of that box. The form starts
// as the unit choice of the last UnitSys line leaves it; lines naming no field are ignored, so
// every byte string is a form.
//
// Checked: the program does not crash, trip a sanitizer or run past libFuzzer's -timeout, and
// every line of the text area (progress lines, halt messages, result listing, accuracy
// display), of the printed report, and every text written into a box (result boxes, property
// fields, composition fields) shows only finite numbers and no unfilled picture field.
#include "engine/humid_air.h"
#include "engine/input.h"
#include "engine/result.h"
#include "fuzz/checks.h"
#include "output/text_screen.h"
#include "output/texts.h"
#include "ui/data/defaults.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using coil::fuzz::check;
using coil::fuzz::check_output_line;

std::string_view trim_name(std::string_view name) {
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t'))
        name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t' || name.back() == '\r'))
        name.remove_suffix(1);
    return name;
}

std::string control_of(std::string_view name) {
    if (name == "UnitSys" || name == "EDIT54") return "EDIT54";
    for (const coil::FieldBinding& b : coil::field_bindings())
        if (name == b.symbol || name == b.control) return b.control;
    return {};
}

coil::FormTexts form_of(std::string_view input) {
    std::vector<std::pair<std::string, std::string>> assignments;
    std::string unitSys = "1";
    while (!input.empty()) {
        const auto end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        std::string control = control_of(trim_name(line.substr(0, equals)));
        if (control.empty()) continue;
        std::string text(line.substr(equals + 1));
        if (control == "EDIT54") unitSys = text;
        assignments.emplace_back(std::move(control), std::move(text));
    }
    // The unit-system dialog only ever holds 1 or 2; its text picks the defaults, and a fuzzed
    // text still reaches the input stage as it stands.
    coil::FormTexts form =
        coil::forms::main_form_after_unit_choice(coil::read_number(unitSys) == 2 ? 2 : 1);
    for (auto& [control, text] : assignments) {
        if (control == "EDIT54")
            form.unitSys = std::move(text);
        else
            form.fields[control] = std::move(text);
    }
    return form;
}

void check_lines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        check_output_line(line);
}

void check_boxes(const std::vector<std::pair<std::string, std::string>>& boxes) {
    for (const auto& [control, text] : boxes) {
        check(!text.empty(), "an empty box", control);
        check_output_line(control + "\t" + text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const coil::FormTexts form =
        form_of(std::string_view(reinterpret_cast<const char*>(data), size));

    coil::TextScreen screen;
    const coil::SolveOutcome outcome = coil::run_case(form, screen);
    check(outcome.result.has_value() != outcome.halt.has_value(),
          "a run that neither halted nor gave a result");
    // Progress lines, or the halt message with whatever progress stood above it.
    check_lines(screen.rows());

    if (outcome.composition) {
        const coil::Composition& c = *outcome.composition;
        const coil::CompositionTexts shown = coil::composition_texts(c.N2, c.O2, c.CO2, c.H2O);
        check_boxes({{"EDIT48", shown.N2},
                     {"EDIT49", shown.O2},
                     {"EDIT50", shown.CO2},
                     {"EDIT51", shown.H2O}});
    }
    if (!outcome.result) return 0;
    const coil::ResultSet& result = *outcome.result;

    coil::TextScreen listing;
    listing.clear();
    coil::print_result_listing(result, listing);
    check_lines(listing.rows());

    // The accuracy display shows "---" for a duty checked over a log-mean temperature
    // difference that has no value (an end at the refrigerant temperature), and for a ratio
    // over a zero duty (a coil that transfers nothing, as with a correction factor of 0).
    coil::TextScreen accuracy;
    coil::print_accuracy_display(result, accuracy);
    for (const std::string& line : accuracy.rows()) {
        const bool undefinedShown =
            line.find("Qk=") != std::string::npos || line.find("Qg/Qa=") != std::string::npos;
        check_output_line(line, undefinedShown);
    }

    check_lines(coil::printed_report(result));
    check_boxes(coil::result_box_texts(result));
    check_boxes(coil::property_field_texts(result));
    return 0;
}
