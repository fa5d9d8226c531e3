/*
 * Builds the input texts from the field catalogue, keyed by symbol, so a new row there reaches
 * both functions unedited.
 */
#include "forms/defaults.h"
#include "forms/field_forms.h"

namespace coil::forms {

FormTexts main_form_layout_texts() {
    FormTexts texts;
    for (const FieldForm& field : field_forms())
        texts.fields[field.symbol] = field.layout_text();
    return texts;
}

FormTexts main_form_after_unit_choice(int unitSys) {
    FormTexts texts;
    // With unitSys 2, Ts gets "280"; RefCode, which the choice leaves alone, keeps "1".
    for (const FieldForm& field : field_forms())
        texts.fields[field.symbol] =
            field.unitChoiceWrites ? field.defaults.in(unitSys) : field.layout_text();
    return texts;
}

} // namespace coil::forms
