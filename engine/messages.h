#pragma once
// Every message the calculation prints when it halts, in one place.
#include "text/text_area.h"

#include <string>
#include <string_view>

namespace coil::messages {

// The missing-input message of one field, by its symbol ("TL", "Nh", ..., "Vsl"): seventeen
// empty lines, then the line of the field as its row of the input catalogue words it.
void missing_input(TextArea& area, std::string_view symbol);
// The text of that line alone (for tests and the headless calculator).
std::string missing_input_line(std::string_view symbol);

// Ts equal to T1.
void inlet_temperature(TextArea& area);
// Ts above T1: a refrigerant warmer than the air it is to cool.
void saturation_above_inlet(TextArea& area);

// Inputs the calculation cannot work with, refused after the missing-input checks.
void humidity_range(TextArea& area);  // relative humidity outside 0 to 100 %
void inlet_saturated(TextArea& area); // inlet vapour pressure at or above 760 mmHg
void quality_range(TextArea& area);   // inlet quality X of 1 or more
void dimensions(TextArea& area);      // no free flow area or no gap between fins or collars
void no_tube_wall(TextArea& area);    // Do not above Di
// Ts or T1 (by its symbol) at or below 0 K.
void below_absolute_zero(TextArea& area, std::string_view symbol);

// Odd row count with the two-rows-in-series arrangement.
void row_count(TextArea& area);
// Refrigerant outlet super-saturated (clears the area first).
void super_saturation(TextArea& area);
// An iteration ran past its pass limit.
void pass_limit(TextArea& area);
// A result quantity is not finite.
void no_solution(TextArea& area);
// The user stopped the run (Esc while it ran).
void stopped(TextArea& area);

} // namespace coil::messages
