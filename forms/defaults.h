#pragma once
// The texts of the input fields, by symbol, as the forms hold them: as the layouts create them,
// and right after a unit choice (layout texts with the default data set of the chosen unit
// system and its code in the unit-system dialog).
#include "engine/input.h"

namespace coil::forms {

// Every input field with the text its box is created with; UnitSys empty (no choice yet).
FormTexts main_form_layout_texts();

// The fields right after choosing unitSys (1 old engineering units, 2 SI): the twenty-six
// default texts written over the layout texts, and UnitSys holding "1" or "2".
FormTexts main_form_after_unit_choice(int unitSys);

} // namespace coil::forms
