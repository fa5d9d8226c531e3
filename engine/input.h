#pragma once
// The input stage of a run: the field texts of the main input form in, the input set and the
// starting state in internal units out, or a halt with its message in the text area.
#include "engine/halt.h"
#include "engine/units.h"
#include "text/text_area.h"

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace coil {

// Reading a text box as a number: leading blanks are skipped, the number ends at the first
// character that cannot continue it; an empty, all-blank or letter-led text reads as 0.
// Blanks are the ASCII blank, the tab and the full-width blank U+3000 (the text is UTF-8). A
// number is an optional sign, digits with at most one point, and an optional exponent E or e
// with an optional sign and at least one digit ("1e" reads 1, "--1" and "." read 0). The
// full-width digits, point, signs and E (U+FF10 to U+FF19, U+FF0E, U+FF0D, U+FF0B, U+FF25,
// U+FF45) count as their ASCII forms: "３０" reads 30. The accepted prefix is rounded to the
// nearest float; a value beyond the float range reads as infinity of its sign (the input stage
// refuses it), one below the smallest float as zero.
float read_number(std::string_view text);

// What read_number reads of a text: the value, and the byte where the number ends (leading
// blanks included); 0 when the text does not begin with a number.
struct NumberReading {
    float value = 0.0f;
    std::size_t end = 0;
};
NumberReading read_leading_number(std::string_view text);

// The texts of the input fields by symbol ("TL", ..., "Phi", "UnitSys"; see input_fields()),
// as the forms hold them: a field reads as the number its text begins with. A field that is
// absent reads as an empty text.
struct FormTexts {
    std::map<std::string, std::string, std::less<>> fields;

    std::string_view text(std::string_view symbol) const;
};

// Every value read from the form, in internal units after the input stage: lengths in m,
// temperatures in K, heat in kcal, relative humidity and air composition as fractions.
struct InputSet {
    float TL = 0, Nh = 0, Nv = 0, Vaf = 0, Ts = 0, T1 = 0, Phi = 0, Pv = 0, Ph = 0, Do = 0, Di = 0,
          Ri = 0, Ro = 0, Cm = 0, Cf = 0, Ft = 0, Nf = 0;
    float Dsl = 0, Dsv = 0, Ksl = 0, Ksv = 0, Csl = 0, Csv = 0, Hfg = 0, Vsl = 0, Vsv = 0;
    float RefCode = 0, CfHa = 0, CfHs = 0, CfPa = 0, CfPs = 0, PassCode = 0;
    float N2 = 0, O2 = 0, CO2 = 0, X = 0;
    float UnitSys = 0;

    // RefCode 2, 3 or 4: the nine refrigerant properties come from the built-in correlations.
    bool builtin_refrigerant() const { return RefCode == 2 || RefCode == 3 || RefCode == 4; }
    bool si_units() const { return is_si(UnitSys); }
};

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

InputOutcome input_stage(const FormTexts& form, TextArea& area);

} // namespace coil
