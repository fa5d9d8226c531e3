#pragma once
// The two unit systems' default data set and unit-dependent captions, written by a unit choice.
#include <span>

namespace coil::forms {

// One control's text in the old engineering units and in SI units.
struct UnitText {
    const char* control;
    const char* oldUnits;
    const char* si;

    const char* in(int unitSys) const { return unitSys == 2 ? si : oldUnits; }
};

// The seventeen specification fields followed by the nine property fields, in the order of the
// form's tables. Several old-unit texts end in one blank; the calculation reads past it.
std::span<const UnitText> unit_default_fields();

// The eleven unit-dependent captions.
std::span<const UnitText> unit_captions();

// Control names of the two field groups of the main input form.
std::span<const char* const> specification_fields();
std::span<const char* const> property_fields();

} // namespace coil::forms
