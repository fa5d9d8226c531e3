/*
 * Turns the typed unit-system text into the code 1 or 2.
 */
#include "engine/units.h"

#include "engine/input.h"

namespace coil {

int unit_system_of_text(std::string_view unitSysText) {
    return is_si(read_number(unitSysText)) ? 2 : 1;
}

} // namespace coil
