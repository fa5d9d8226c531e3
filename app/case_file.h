#pragma once
// Case files and field assignments of the headless calculator. A case file holds
// `NAME = TEXT` lines; NAME is a symbol of the input set ("TL", "Phi", "UnitSys", ...) or the
// control that holds it ("EDIT1", ..., "EDIT54"); TEXT, with the blanks around it trimmed,
// becomes the text of that field, exactly as if typed into the box on the main input form.
#include "engine/input.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace coil {

// A wrong command line or case file: exit status 2, the message on one line.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The unit-system dialog's text box; it is not on the main input form.
inline constexpr std::string_view unit_system_control = "EDIT54";

// One field text to be written into the form, with where it came from for messages
// ("case.case:12", "--set", "--units").
struct Assignment {
    std::string control; // "EDIT1", ..., or unit_system_control
    std::string text;
    std::string origin;
};

// The control of a field by its symbol or control name; empty when NAME names no field of the
// input set. Names are case-sensitive, as the captions write them; "Φ" is taken for "Phi".
std::string control_for(std::string_view name);

// The symbol of a field by its control ("EDIT27" gives "Phi"), empty when unknown.
std::string symbol_for(std::string_view control);

// Blanks (spaces, tabs, carriage returns) removed from both ends.
std::string_view trim(std::string_view text);

// One `NAME=TEXT` item (a --set value, or a line of a case file with its comment and blank
// handling done). Throws UsageError naming the origin for a missing "=" or an unknown NAME.
Assignment parse_assignment(std::string_view item, const std::string& origin);

// The lines of a case file. A line whose first non-blank character is "#" is a comment, and
// blank lines are ignored; elsewhere "#" is an ordinary character of TEXT (a text box reads
// only the number it begins with, so "500  # mm" still reads as 500). Throws UsageError
// naming file and line.
std::vector<Assignment> parse_case_text(std::string_view content, const std::string& fileName);

// Reads and parses a case file; an unreadable file is a UsageError naming it.
std::vector<Assignment> read_case_file(const std::string& path);

// The unit system the assignments choose: the last text given for UnitSys read as a number;
// 2 is SI, everything else old engineering units (as the input stage treats it).
int unit_system_of(const std::vector<Assignment>& assignments);

// The main input form as the run sees it: the form right after the unit choice of the
// assignments' unit system, then every assignment in order (a later one wins).
FormTexts build_form(const std::vector<Assignment>& assignments);

// Same, starting from a form already set up for the right unit system.
FormTexts apply_assignments(FormTexts form, const std::vector<Assignment>& assignments);

} // namespace coil
