#pragma once
// What the forms know of each input field, one row per symbol of the input catalogue
// (engine/input_fields.h): the control that holds its text, the caption beside it, the caption
// a unit choice writes there, and the text the field holds after a unit choice. The layouts,
// the unit choice, the Run button and the case files read these rows.
#include "engine/units.h"
#include "forms/form_id.h"

#include <span>
#include <string_view>

namespace coil::forms {

// A text in the old engineering units and in SI units.
struct UnitTexts {
    const char* oldUnits;
    const char* si;

    const char* in(int unitSys) const { return is_si(static_cast<float>(unitSys)) ? si : oldUnits; }
};

struct FieldForm {
    const char* symbol;  // as in input_fields()
    FormId form;         // FormId::Main, or FormId::Units for UnitSys
    const char* control; // "EDIT1", ..., "EDIT54"
    // The label beside the field and its text as the layout creates it; nullptr where the
    // field has no caption of its own (the codes, UnitSys).
    const char* captionControl;
    const char* layoutCaption;
    // The caption a unit choice writes; {nullptr, nullptr} where the caption does not depend
    // on the units (the temperature captions keep their ℃ in SI units too).
    UnitTexts unitCaption;
    // The field's text after a unit choice, exact bytes: several old-unit texts end in one
    // blank, which the calculation reads past. For a field the unit choice does not write
    // (unitChoiceWrites false) both are the text the layout creates it with.
    UnitTexts defaults;
    // The unit choice writes `defaults` into the field (the seventeen specification fields and
    // the nine property fields); the layout creates those fields empty.
    bool unitChoiceWrites;

    // The text the layout creates the field with.
    const char* layout_text() const { return unitChoiceWrites ? "" : defaults.oldUnits; }
};

// Every input field, in the order of input_fields().
std::span<const FieldForm> field_forms();

// The row of a symbol or its alias ("Φ" for Phi), or of a control of its form; nullptr when
// there is none. Control names repeat across forms: by_control looks at the given form only.
// The field groups of the main form (specification, property fields) are the layout's
// columns: see forms/layout.h.
const FieldForm* field_form(std::string_view symbol);
const FieldForm* field_form_by_control(FormId form, std::string_view control);
const FieldForm& field_form_of(std::string_view symbol); // a symbol the catalogue has

} // namespace coil::forms
