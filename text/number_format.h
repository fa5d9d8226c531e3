#pragma once
// The two text forms of every number the program shows: the numeric picture, which places
// values into the fixed fields of a formatted line, and the free number form, the short text
// written into a text box or as an unformatted item of a printed line.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace coil {

// A picture field is a run of '#', '.' and ',' that begins with '#'; every other character is
// printed unchanged. Values fill the fields from left to right. A value needing more integer
// positions than its field offers prints as '%' and its free number form. A value that is not
// finite prints as "---".
std::string format_picture(std::string_view picture, std::span<const float> values);
std::string format_picture(std::string_view picture, std::initializer_list<float> values);

// Sign position (blank or '-'), at most six significant digits, no zero before the point,
// exponent form such as " 2E+06". Not finite: "---".
std::string free_number(float value);

// The free number form followed by one blank, as an item of a printed line.
std::string free_item(float value);

} // namespace coil
