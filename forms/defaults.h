#pragma once
// The texts the main input form's boxes hold: as the layout creates them, and right after a
// unit choice (layout texts with the default data set of the chosen unit system).
#include "engine/input.h"

namespace coil::forms {

// Every text box of MAINFORM with its layout text; unitSys empty (no choice yet).
FormTexts main_form_layout_texts();

// The form right after choosing unitSys (1 old engineering units, 2 SI): the twenty-six
// default texts written over the layout texts, and EDIT54 holding "1" or "2".
FormTexts main_form_after_unit_choice(int unitSys);

} // namespace coil::forms
