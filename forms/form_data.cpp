/*
 * Collects the main form's text boxes from its layout, keyed by control name, and writes the
 * chosen unit system's defaults and code over them.
 */
#include "forms/defaults.h"
#include "forms/layout.h"
#include "forms/unit_data.h"

namespace coil::forms {

FormTexts main_form_layout_texts() {
    FormTexts texts;
    for (const ControlSpec& c : main_form_layout().controls)
        if (c.kind == ControlKind::TextBox) texts.fields[c.name] = c.text;
    return texts;
}

FormTexts main_form_after_unit_choice(int unitSys) {
    FormTexts texts = main_form_layout_texts();
    // The defaults go in second, so they replace the layout's text under the same key.
    for (const UnitText& field : unit_default_fields())
        texts.fields[field.control] = field.in(unitSys);
    texts.unitSys = unitSys == 2 ? "2" : "1";
    return texts;
}

} // namespace coil::forms
